#!/usr/bin/env python3
"""Stand-in update server for the updater's tests.

Serves a folder over HTTP on 127.0.0.1 at a free port, writes the port to a
file once it listens, and logs every requested path. Paths named with
--truncate are answered with their full Content-Length but only half of the
body before the connection is closed.

    standin_server.py ROOT PORT_FILE LOG_FILE [--truncate PATH ...]
"""
import http.server
import os
import sys


def make_handler(root, log_path, truncated):
    class Handler(http.server.SimpleHTTPRequestHandler):
        def __init__(self, *args, **kwargs):
            super().__init__(*args, directory=root, **kwargs)

        def log_message(self, *args):
            pass

        def do_GET(self):
            with open(log_path, "a", encoding="utf-8") as log:
                log.write(self.path + "\n")
            if self.path in truncated:
                full = os.path.join(root, self.path.lstrip("/"))
                with open(full, "rb") as source:
                    data = source.read()
                self.send_response(200)
                self.send_header("Content-Length", str(len(data)))
                self.end_headers()
                self.wfile.write(data[: len(data) // 2])
                self.wfile.flush()
                self.close_connection = True
                return
            super().do_GET()

    return Handler


def main(argv):
    root, port_file, log_path = argv[1], argv[2], argv[3]
    truncated = set(argv[5:]) if len(argv) > 4 and argv[4] == "--truncate" else set()
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), make_handler(root, log_path, truncated))
    with open(port_file + ".tmp", "w", encoding="utf-8") as out:
        out.write(str(server.server_address[1]))
    os.rename(port_file + ".tmp", port_file)
    server.serve_forever()


if __name__ == "__main__":
    main(sys.argv)
