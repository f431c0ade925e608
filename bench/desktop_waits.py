#!/usr/bin/env python3
"""What the desktop program costs while it waits, seen from outside.

    python3 bench/desktop_waits.py PROGRAM SCALE

Runs PROGRAM on a virtual X display of its own, sized so that the window
opens at the whole SCALE (1 or 2), and walks it through the program's kinds
of wait with the X test extension: the menu, pointer motion over the menu at
125 and 1000 events/s, the sheet editor, the cursor loop of a diagram and the
blinking file-name prompt, each after a tone. For each it prints the
program's CPU (all threads, from /proc/PID/task/*/schedstat), its wake-ups
per second (context switches of all threads) and the X server's CPU.

The tone is sounded on ALSA's "null" device, so that the audio code runs as
on a machine with a sound card. Needs Xvfb, libX11 and libXtst.
"""
import ctypes
import glob
import os
import subprocess
import sys
import tempfile
import time

MEASURE_SECONDS = 5
# A device left idle is closed 2 s after the last tone; measure after that.
AFTER_TONE_SECONDS = 3


class X:
    def __init__(self):
        self.x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
        self.xtst = ctypes.cdll.LoadLibrary("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.x11.XStringToKeysym.restype = ctypes.c_ulong
        self.xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                                   ctypes.c_int, ctypes.c_ulong]
        self.xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                   ctypes.c_ulong]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                ctypes.c_ulong]
        # The display number may be written a little before clients are
        # accepted.
        for _ in range(100):
            self.display = self.x11.XOpenDisplay(None)
            if self.display:
                break
            time.sleep(0.05)
        else:
            sys.exit("desktop_waits: cannot open the display")

    def move(self, x, y):
        self.xtst.XTestFakeMotionEvent(self.display, -1, x, y, 0)
        self.x11.XFlush(self.display)

    def click(self, x, y):
        self.move(x, y)
        time.sleep(0.05)
        self.xtst.XTestFakeButtonEvent(self.display, 1, 1, 0)
        self.x11.XFlush(self.display)
        time.sleep(0.05)
        self.xtst.XTestFakeButtonEvent(self.display, 1, 0, 0)
        self.x11.XFlush(self.display)

    def key(self, name):
        code = self.x11.XKeysymToKeycode(self.display, self.x11.XStringToKeysym(name.encode()))
        self.xtst.XTestFakeKeyEvent(self.display, code, 1, 0)
        self.x11.XFlush(self.display)
        time.sleep(0.03)
        self.xtst.XTestFakeKeyEvent(self.display, code, 0, 0)
        self.x11.XFlush(self.display)


def cpu_ns(pid):
    total = 0
    for path in glob.glob(f"/proc/{pid}/task/*/schedstat"):
        try:
            total += int(open(path).read().split()[0])
        except OSError:
            pass
    return total


def switches(pid):
    total = 0
    for path in glob.glob(f"/proc/{pid}/task/*/status"):
        try:
            for line in open(path):
                if "ctxt_switches" in line:
                    total += int(line.split()[1])
        except OSError:
            pass
    return total


def measure(name, program, server, during=None):
    cpu0, wake0, server0 = cpu_ns(program), switches(program), cpu_ns(server)
    start = time.monotonic()
    if during:
        during(start + MEASURE_SECONDS)
    else:
        time.sleep(MEASURE_SECONDS)
    seconds = time.monotonic() - start
    cpu = (cpu_ns(program) - cpu0) / 1e9 / seconds * 100
    wakes = (switches(program) - wake0) / seconds
    server_cpu = (cpu_ns(server) - server0) / 1e9 / seconds * 100
    print(f"{name:<40} CPU {cpu:7.3f} %  wake-ups {wakes:7.1f}/s  X server {server_cpu:6.2f} %",
          flush=True)


def main():
    program, scale = os.path.abspath(sys.argv[1]), int(sys.argv[2])
    size = {1: "640x480x24", 2: "1280x1024x24"}[scale]
    work = tempfile.mkdtemp()
    display_file = os.path.join(work, "display")
    with open(display_file, "w") as out:
        server = subprocess.Popen(["Xvfb", "-displayfd", "3", "-screen", "0", size, "-nolisten", "tcp"],
                                  pass_fds=(3,) if os.dup2(out.fileno(), 3) == 3 else (),
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(100):
        if os.path.getsize(display_file) > 0:
            break
        time.sleep(0.05)
    os.environ["DISPLAY"] = ":" + open(display_file).read().split()[0]
    env = dict(os.environ, SDL_AUDIODRIVER="alsa", AUDIODEV="null")
    run = None
    try:
        x = X()
        run = subprocess.Popen([program], cwd=work, env=env, stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1.5)
        # The window is centred on the virtual screen, at the whole scale.
        left = (int(size.split("x")[0]) - 640 * scale) // 2
        top = (int(size.split("x")[1].split("x")[0]) - 480 * scale) // 2

        def at(px, py):
            return left + px * scale, top + py * scale

        def button(number):
            return at(554, 40 + 35 * (number - 1) + 15)

        def pointer_motion(rate):
            def move(until):
                step = 1.0 / rate
                k = 0
                next_at = time.monotonic()
                while time.monotonic() < until:
                    k += 1
                    x.move(*at(500 + (k % 100), 200 + (k % 50)))
                    next_at += step
                    delay = next_at - time.monotonic()
                    if delay > 0:
                        time.sleep(delay)
            return move

        print(f"desktop waits ({program}, window scale {scale}, {MEASURE_SECONDS} s each)")
        x.key("space")                     # past the information screen
        time.sleep(0.5)
        x.click(*button(8))                # "informazioni": a tone, then its screen
        time.sleep(0.5)
        x.key("space")                     # back to the menu
        time.sleep(AFTER_TONE_SECONDS)
        measure("menu, after a tone", run.pid, server.pid)
        measure("pointer over the menu, 125 events/s", run.pid, server.pid, pointer_motion(125))
        measure("pointer over the menu, 1000 events/s", run.pid, server.pid, pointer_motion(1000))
        x.click(*button(1))                # the no-load sheet
        time.sleep(AFTER_TONE_SECONDS)
        measure("sheet editor, after a tone", run.pid, server.pid)
        x.key("Escape")                    # evaluates the test, back to the menu
        time.sleep(0.5)
        x.click(*button(2))                # the magnetization curve
        time.sleep(AFTER_TONE_SECONDS)
        measure("diagram cursor loop, after a tone", run.pid, server.pid)
        x.key("Escape")
        time.sleep(0.5)
        x.click(*button(9))                # "carica file dati": the blinking name prompt
        time.sleep(AFTER_TONE_SECONDS)
        measure("blinking file-name prompt, after a tone", run.pid, server.pid)
    finally:
        if run:
            run.terminate()
            run.wait()
        server.terminate()
        server.wait()


if __name__ == "__main__":
    main()
