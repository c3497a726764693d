#!/usr/bin/python3
# The ONVIF back-channel test peer: GStreamer's ONVIF RTSP server on 127.0.0.1 at a port of the
# system's choice, serving at one mount path a live audio stream with an audio back channel
# (G.711 mu-law, 8000 Hz, mono). Optionally behind Basic or Digest authentication.
#
# What the back channel receives is recorded where it enters the server's RTP session, on the
# thread that reads it from the socket (or from the interleaved channel): the payload bytes of
# every RTP version 2 packet of payload type 0 are appended to the output file, and one line per
# packet ("<sequence> <timestamp> <marker> <ssrc> <payload bytes>", all decimal) to the output
# file's name + ".rtp"; each TEARDOWN the server handles adds a line to the output file's name +
# ".teardown". Recording after the server's jitter buffer instead would lose what it
# still holds when a TEARDOWN follows the last packet closely (the media stops at once).
#
#   backchannelpeer.py <mount> <output file> [none|basic|digest <user> <password>]
#
# Its first line of output is "PORT <port>"; it ends when its standard input closes (the test
# that started it has gone) or on SIGTERM.
import signal
import sys

import gi

gi.require_version("Gst", "1.0")
gi.require_version("GstRtsp", "1.0")
gi.require_version("GstRtspServer", "1.0")
from gi.repository import GLib, Gst, GstRtsp, GstRtspServer  # noqa: E402

# The forward audio passes a tee that lets it run unlinked: a client of the back channel sets
# up only that stream, and GStreamer's RTSP server leaves the forward stream's RTP output
# unlinked then. Without the tee the live source stops on "not-linked" as soon as PLAY unblocks
# it, the server puts the whole media in its error state, and whether the back channel's
# receiving part (its udpsrc, or the appsrc of interleaved data) was started before that is a
# race between threads: the back channel then receives nothing for the whole session.
FORWARD = ("( audiotestsrc is-live=1 wave=silence ! mulawenc ! tee allow-not-linked=true ! "
           "rtppcmupay name=pay0 pt=0 )")
BACK = ('( capsfilter caps="application/x-rtp, media=audio, payload=0, clock-rate=8000, '
        'encoding-name=PCMU" name=depay_backchannel ! rtppcmudepay ! '
        'fakesink sync=false async=false )')


def record_packet(pad, info, out):
    buf = info.get_buffer()
    ok, mapped = buf.map(Gst.MapFlags.READ)
    if not ok:
        return Gst.PadProbeReturn.OK
    data = bytes(mapped.data)
    buf.unmap(mapped)
    if len(data) < 12 or data[0] >> 6 != 2 or data[1] & 0x7F != 0:
        return Gst.PadProbeReturn.OK
    head = 12 + 4 * (data[0] & 0x0F)
    if data[0] & 0x10 and len(data) >= head + 4:
        head += 4 + 4 * int.from_bytes(data[head + 2:head + 4], "big")
    end = len(data) - (data[-1] if data[0] & 0x20 else 0)
    if head > end:
        return Gst.PadProbeReturn.OK
    # Several media of one mount may exist at a time: every write appends, none truncates.
    with open(out, "ab") as f:
        f.write(data[head:end])
    with open(out + ".rtp", "a") as f:
        f.write("%d %d %d %d %d\n" % (int.from_bytes(data[2:4], "big"), int.from_bytes(data[4:8], "big"),
                                     data[1] >> 7, int.from_bytes(data[8:12], "big"), end - head))
    return Gst.PadProbeReturn.OK


def on_prepared(media, out):
    # The RTP input of the back channel's session: the receiving stream's pad on the rtpbin.
    pipeline = media.get_element().get_parent()
    rtpbin = None
    elements = pipeline.iterate_recurse()
    while rtpbin is None:
        res, element = elements.next()
        if res != Gst.IteratorResult.OK:
            break
        if element.get_factory() is not None and element.get_factory().get_name() == "rtpbin":
            rtpbin = element
    for i in range(media.n_streams()):
        stream = media.get_stream(i)
        if rtpbin is not None and stream.is_receiver():
            pad = rtpbin.get_static_pad("recv_rtp_sink_%d" % stream.get_index())
            if pad is not None:
                pad.add_probe(Gst.PadProbeType.BUFFER, record_packet, out)


def on_client(server, client, out):
    def on_teardown(client, context):
        with open(out + ".teardown", "a") as f:
            f.write("TEARDOWN\n")
    client.connect("teardown-request", on_teardown)


def on_configure(factory, media, out):
    media.connect("prepared", on_prepared, out)


def main():
    if len(sys.argv) < 3:
        print("ERROR usage", flush=True)
        return 2
    mount, out = sys.argv[1], sys.argv[2]
    mode = sys.argv[3] if len(sys.argv) > 3 else "none"
    Gst.init(None)
    server = GstRtspServer.RTSPOnvifServer.new()
    server.set_address("127.0.0.1")
    server.set_service("0")
    factory = GstRtspServer.RTSPOnvifMediaFactory.new()
    factory.set_launch(FORWARD)
    factory.set_backchannel_launch(BACK)
    factory.connect("media-configure", on_configure, out)
    factory.set_shared(False)
    factory.set_media_gtype(GstRtspServer.RTSPOnvifMedia)
    if mode in ("basic", "digest"):
        user, password = sys.argv[4], sys.argv[5]
        auth = GstRtspServer.RTSPAuth()
        token = GstRtspServer.RTSPToken()
        token.set_string("media.factory.role", "user")
        if mode == "basic":
            auth.add_basic(GstRtspServer.RTSPAuth.make_basic(user, password), token)
            auth.set_supported_methods(GstRtsp.RTSPAuthMethod.BASIC)
        else:
            auth.add_digest(user, password, token)
            auth.set_supported_methods(GstRtsp.RTSPAuthMethod.DIGEST)
        server.set_auth(auth)
        permissions = GstRtspServer.RTSPPermissions()
        permissions.add_permission_for_role("user", "media.factory.access", True)
        permissions.add_permission_for_role("user", "media.factory.construct", True)
        factory.set_permissions(permissions)
    server.get_mount_points().add_factory(mount, factory)
    server.connect("client-connected", on_client, out)
    if server.attach(None) == 0:
        print("ERROR cannot listen", flush=True)
        return 1
    print("PORT %d" % server.get_bound_port(), flush=True)
    loop = GLib.MainLoop()
    GLib.io_add_watch(sys.stdin.fileno(), GLib.IO_IN | GLib.IO_HUP | GLib.IO_ERR, lambda *args: loop.quit())
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGTERM, loop.quit)
    loop.run()
    return 0


if __name__ == "__main__":
    sys.exit(main())
