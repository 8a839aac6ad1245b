#!/usr/bin/env python3
"""Everything the native program writes for one input, for the page's tests
that compare the page's screens with the native program's.

Starts BINARY on a pseudo-terminal of its own (tests/support/pty_terminal.py),
waits for the menu, writes standard input's bytes at once, and copies all the
program's output to standard output, as the terminal got it, once it ends.

    native_output.py BINARY < input
"""
import os
import select
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "support"))
from pty_terminal import Terminal  # noqa: E402

kTimeoutSeconds = 20


def main():
    typed = sys.stdin.buffer.read()
    term = Terminal([sys.argv[1]], name="native_output")
    term.wait_for(b"F8 q Exit\r\n")
    term.send(typed)
    deadline = time.monotonic() + kTimeoutSeconds
    while True:
        left = deadline - time.monotonic()
        if left <= 0:
            term.process.kill()
            sys.exit("native_output: the program did not end")
        ready, _, _ = select.select([term.master], [], [], left)
        if not ready:
            continue
        try:
            chunk = os.read(term.master, 65536)
        except OSError:  # the terminal's other side closed: the program has ended
            break
        if not chunk:
            break
        term.output += chunk
    term.close()
    sys.stdout.buffer.write(term.output)


main()
