"""The calculator on a pseudo-terminal of its own, for the measuring scripts.

The terminal starts in the cooked mode of a login terminal and is the
program's controlling terminal, as on a user's screen. The program's output
is gathered in `output`, as bytes.
"""
import fcntl
import os
import pty
import select
import subprocess
import sys
import termios
import time


class Terminal:
    def __init__(self, argv, name="pty"):
        self.name = name
        self.master, slave = pty.openpty()
        mode = termios.tcgetattr(slave)
        mode[0] |= termios.ICRNL
        mode[1] |= termios.OPOST | termios.ONLCR
        mode[3] |= termios.ICANON | termios.ECHO | termios.ISIG | termios.IEXTEN
        termios.tcsetattr(slave, termios.TCSANOW, mode)

        def become_terminal_session():
            os.setsid()
            fcntl.ioctl(0, termios.TIOCSCTTY, 0)

        self.process = subprocess.Popen(argv, stdin=slave, stdout=slave, stderr=slave,
                                        preexec_fn=become_terminal_session, close_fds=True)
        os.close(slave)
        self.output = b""
        self.last_arrival = time.monotonic()

    def wait_until(self, done, what, timeout=30):
        """Reads output until done(output) holds; `what` names it in a timeout."""
        deadline = time.monotonic() + timeout
        while not done(self.output):
            left = deadline - time.monotonic()
            if left <= 0:
                sys.exit(f"{self.name}: timed out waiting for {what}")
            ready, _, _ = select.select([self.master], [], [], left)
            if ready:
                try:
                    self.output += os.read(self.master, 65536)
                except OSError:
                    sys.exit(f"{self.name}: the program ended early")
                self.last_arrival = time.monotonic()

    def wait_for(self, text, count=1, since=0, timeout=30):
        """Until `text` stands `count` times in the output from offset `since` on."""
        self.wait_until(lambda out: out.count(text, since) >= count, repr(text), timeout)

    def send(self, data):
        os.write(self.master, data)

    def close(self, timeout=30):
        self.process.wait(timeout=timeout)
        os.close(self.master)
