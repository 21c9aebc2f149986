"""What the benchmark drivers share: the clip, the bench camera, and running
a program while taking its CPU time and peak memory."""

import os
import queue
import signal
import subprocess
import threading
import time
from dataclasses import dataclass

MIB = 1024 * 1024


def make_clip(path, width, height, fps, seconds, kbit_per_s):
    """Encodes an H.264 clip into an MP4 file, once: moving noise, which no
    encoder can make cheaper than the bit rate asked for, so the stream keeps
    that rate; one slice per picture, no B-frames, a key frame a second."""
    frames = fps * seconds
    pipeline = (
        f"videotestsrc num-buffers={frames} pattern=snow"
        f" ! video/x-raw,format=I420,width={width},height={height},framerate={fps}/1"
        f" ! x264enc bitrate={kbit_per_s} pass=cbr vbv-buf-capacity=1000 speed-preset=ultrafast"
        f" key-int-max={fps} bframes=0"
        f" ! h264parse ! mp4mux ! filesink location={path}"
    )
    subprocess.run(["gst-launch-1.0", "-q", *pipeline.split()], check=True)
    return frames


@dataclass
class Sent:
    path: str
    frames: int
    octets: int


class Bench_Camera:
    """obk_bench_camera serving a clip at one or more mounts; reads what it
    reports per client."""

    def __init__(self, build_dir, clip, mounts=1):
        program = os.path.join(build_dir, "bench", "obk_bench_camera")
        self.process = subprocess.Popen([program, "--clip", clip, "--mounts", str(mounts)],
                                        stdout=subprocess.PIPE, text=True)
        self.urls = []
        for line in self.process.stdout:
            words = line.split()
            if words[:1] == ["rtsp"]:
                self.urls.append(words[1])
            if words == ["ready"]:
                break
        if len(self.urls) != mounts:
            raise RuntimeError("obk_bench_camera did not start")
        self.url = self.urls[0]
        self._sent = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.process.stdout:
            words = line.split()
            if len(words) == 6 and words[0] == "sent" and words[2] == "frames" and words[4] == "octets":
                self._sent.put(Sent(words[1], int(words[3]), int(words[5])))

    def sent(self, count=1, timeout=20.0):
        """The reports of the next `count` clients whose media ended."""
        reports = []
        deadline = time.monotonic() + timeout
        while len(reports) < count:
            reports.append(self._sent.get(timeout=max(0.1, deadline - time.monotonic())))
        return reports

    def close(self):
        self.process.send_signal(signal.SIGTERM)
        self.process.wait(timeout=30)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()


@dataclass
class Usage:
    cpu_seconds: float  # user + system
    peak_rss_bytes: int
    wall_seconds: float
    status: int
    output: str


def run_measured(command, interrupt_after=None, timeout=120.0, cwd=None):
    """Runs a program to its end (or interrupts it with SIGINT after the
    given seconds) and takes its own user+system CPU time and peak resident
    memory from wait4."""
    start = time.monotonic()
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                               stdin=subprocess.DEVNULL, text=True, cwd=cwd)
    output = []
    reader = threading.Thread(target=lambda: output.extend(process.stdout), daemon=True)
    reader.start()
    timers = []
    if interrupt_after is not None:
        timers.append(threading.Timer(interrupt_after, process.send_signal, [signal.SIGINT]))
    timers.append(threading.Timer(timeout, process.kill))
    for timer in timers:
        timer.start()
    _, status, usage = os.wait4(process.pid, 0)
    # The Popen object must not wait for the pid again.
    process.returncode = os.waitstatus_to_exitcode(status)
    for timer in timers:
        timer.cancel()
    reader.join(timeout=5)
    return Usage(usage.ru_utime + usage.ru_stime, usage.ru_maxrss * 1024, time.monotonic() - start,
                 process.returncode, "".join(output))


def key_values(text):
    """The "key value" lines of a program's output."""
    values = {}
    for line in text.splitlines():
        words = line.split()
        if len(words) == 2:
            values[words[0]] = words[1]
    return values


def table(headers, rows):
    widths = [max(len(str(x)) for x in column) for column in zip(headers, *rows)]
    lines = ["  ".join(str(x).rjust(w) for x, w in zip(row, widths)) for row in [headers, *rows]]
    lines.insert(1, "  ".join("-" * w for w in widths))
    return "\n".join(lines)
