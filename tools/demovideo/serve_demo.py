#!/usr/bin/python3
"""Serves the demo video as a camera would: H.264 over RTSP on rtsp://127.0.0.1:PORT/demo.

Usage: serve_demo.py VIDEO [PORT]. PORT 0 or none takes a free port. Prints "ready URL" once it
listens, then serves until it is ended. Every client gets the video from its start; at its end the
client is told the stream is over (a channel set to play the URL as a looped file reconnects).
"""
import sys

import gi

gi.require_version("Gst", "1.0")
gi.require_version("GstRtspServer", "1.0")
from gi.repository import GLib, Gst, GstRtspServer  # noqa: E402

MOUNT = "/demo"


def launch_line(video):
    # The path goes into a launch line between quotes: refuse what would end them.
    if '"' in video or "\\" in video:
        sys.exit("serve_demo: the video path must not hold quotes or backslashes")
    return '( filesrc location="%s" ! qtdemux ! rtph264pay name=pay0 pt=96 config-interval=1 )' % video


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    Gst.init(None)
    server = GstRtspServer.RTSPServer()
    server.set_address("127.0.0.1")
    server.set_service(sys.argv[2] if len(sys.argv) == 3 else "0")
    factory = GstRtspServer.RTSPMediaFactory()
    factory.set_launch(launch_line(sys.argv[1]))
    factory.set_shared(False)
    server.get_mount_points().add_factory(MOUNT, factory)
    if server.attach(None) == 0:
        sys.exit("serve_demo: cannot listen")
    print("ready rtsp://127.0.0.1:%d%s" % (server.get_bound_port(), MOUNT), flush=True)
    GLib.MainLoop().run()


if __name__ == "__main__":
    main()
