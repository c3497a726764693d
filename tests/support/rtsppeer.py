#!/usr/bin/python3
# The RTSP test peer: an RTSP server on 127.0.0.1 at a port of the system's choice, serving a
# live MJPEG test picture (320x240, 5 fps, RTP over UDP or interleaved in TCP) at every mount
# path given as an argument. A plain path serves every query under it; a path with a query
# ("/cam/realmonitor?channel=1&subtype=0") serves that exact query only (and the others given
# for the same path): a DESCRIBE with another query is "404 Not Found". Its first line of
# output is "PORT <port>"; it ends when its standard input closes (the test that started it
# has gone) or on SIGTERM.
import signal
import sys

import gi

gi.require_version("Gst", "1.0")
gi.require_version("GstRtspServer", "1.0")
from gi.repository import GLib, Gst, GstRtspServer  # noqa: E402

PIPELINE = ("( videotestsrc is-live=1 ! video/x-raw,format=I420,width=320,height=240,framerate=5/1 "
            "! jpegenc ! rtpjpegpay name=pay0 pt=26 )")


class QueryMounts(GstRtspServer.RTSPMountPoints):
    """Mount points that match a path's query as well, for the paths mounted with one."""

    def __init__(self, queries):
        super().__init__()
        self.queries = queries  # path -> set of queries served

    def do_make_path(self, url):
        # The DESCRIBE names the query; SETUP and PLAY come without it, or with the stream's
        # control part ("/stream=0") after it.
        allowed = self.queries.get(url.abspath)
        if allowed is not None and url.query and url.query.split("/", 1)[0] not in allowed:
            return None
        return url.abspath


def main():
    Gst.init(None)
    server = GstRtspServer.RTSPServer()
    server.set_address("127.0.0.1")
    server.set_service("0")
    paths = []
    queries = {}
    for arg in sys.argv[1:]:
        path, sep, query = arg.partition("?")
        if path not in paths:
            paths.append(path)
        if sep:
            queries.setdefault(path, set()).add(query)
    for arg in sys.argv[1:]:
        queries.pop(arg, None)  # also given plain: every query
    if queries:
        server.set_mount_points(QueryMounts(queries))
    mounts = server.get_mount_points()
    for path in paths:
        factory = GstRtspServer.RTSPMediaFactory()
        factory.set_launch(PIPELINE)
        factory.set_shared(True)
        mounts.add_factory(path, factory)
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
