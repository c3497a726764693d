#!/usr/bin/python3
# The ONVIF back-channel test peer: GStreamer's ONVIF RTSP server on 127.0.0.1 at a port of the
# system's choice, serving at one mount path a live audio stream with an audio back channel
# (G.711 mu-law, 8000 Hz, mono) whose received payload bytes are appended to a file as they
# arrive. Optionally behind Basic or Digest authentication.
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

FORWARD = "( audiotestsrc is-live=1 wave=silence ! mulawenc ! rtppcmupay name=pay0 pt=0 )"
BACK = ('( capsfilter caps="application/x-rtp, media=audio, payload=0, clock-rate=8000, '
        'encoding-name=PCMU" name=depay_backchannel ! rtppcmudepay ! '
        'appsink name=backsink emit-signals=true sync=false async=false )')


def append_sample(sink, out):
    # Every received buffer is appended to the file at once (several media of one mount may
    # exist at a time; none truncates what another wrote).
    sample = sink.emit("pull-sample")
    buf = sample.get_buffer()
    ok, info = buf.map(Gst.MapFlags.READ)
    if ok:
        with open(out, "ab") as f:
            f.write(bytes(info.data))
        buf.unmap(info)
    return Gst.FlowReturn.OK


def on_configure(factory, media, out):
    element = media.get_element()
    sink = element.get_by_name("backsink") if element else None
    if sink is not None:
        sink.connect("new-sample", append_sample, out)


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
