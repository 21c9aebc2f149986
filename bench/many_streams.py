#!/usr/bin/env python3
"""Many streams: N RTSP sessions (N = 1, 8, 32, 64) in one process through
Root's managers, each receiving a 20 s 2 Mbit/s 720p H.264 clip from the
bench camera; frames received against frames sent, CPU per stream and memory
per stream, over UDP and TCP.

Each session gets the whole clip once: the bench camera reports the frames
it payloaded for each, the program (obk_bench_streams) the pictures each
received. The program ends when every stream has all of them, or 10 s after
the clip would have ended.

Usage: bench/many_streams.py [--build build/release] [--streams 1,8,32,64]
"""

import argparse
import os
import sys
import tempfile

from bench_common import MIB, Bench_Camera, key_values, make_clip, run_measured, table

FPS = 30
SECONDS = 20


def run(build_dir, camera, streams, transport):
    program = os.path.join(build_dir, "bench", "obk_bench_streams")
    command = [program, "--url", camera.url, "--streams", str(streams), "--frames", str(FPS * SECONDS),
               "--seconds", str(SECONDS)] + (["--tcp"] if transport == "tcp" else [])
    usage = run_measured(command, timeout=SECONDS + 120)
    if usage.status != 0:
        sys.stderr.write(usage.output)
        raise RuntimeError(f"obk_bench_streams failed with status {usage.status}")
    values = key_values(usage.output)
    sent = camera.sent(streams, timeout=30)
    return {
        "sent": sum(s.frames for s in sent),
        "received": int(values["frames_received"]),
        "poorest": int(values["frames_poorest"]),
        "cpu": usage.cpu_seconds,
        "peak": usage.peak_rss_bytes,
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build/release")
    parser.add_argument("--streams", default="1,8,32,64")
    parser.add_argument("--transports", default="udp,tcp")
    args = parser.parse_args()
    counts = [int(n) for n in args.streams.split(",")]

    with tempfile.TemporaryDirectory() as work:
        clip = os.path.join(work, "clip-720p-2mbps.mp4")
        print(f"Encoding a {SECONDS} s 1280x720 {FPS} fps clip at 2 Mbit/s...", flush=True)
        make_clip(clip, 1280, 720, FPS, SECONDS, 2000)
        with Bench_Camera(args.build, clip) as camera:
            for transport in args.transports.split(","):
                results = {}
                for n in counts:
                    results[n] = run(args.build, camera, n, transport)
                    r = results[n]
                    print(f"  {transport} {n} streams: {r['received']}/{r['sent']} frames,"
                          f" {r['cpu']:.1f} s CPU, peak {r['peak'] / MIB:.1f} MiB", flush=True)
                report(transport, counts, results)


def report(transport, counts, results):
    first = counts[0]
    rows = []
    for n in counts:
        r = results[n]
        per_stream_cpu = r["cpu"] / (n * SECONDS) * 100
        extra = (r["peak"] - results[first]["peak"]) / (n - first) / MIB if n > first else float("nan")
        rows.append([n, r["sent"], r["received"], r["sent"] - r["received"], f"{per_stream_cpu:.2f}",
                     f"{r['peak'] / MIB:.1f}", f"{r['peak'] / n / MIB:.2f}",
                     "-" if n == first else f"{extra:.2f}"])
    print(f"\nRTP over {transport.upper()}, {SECONDS} s of 2 Mbit/s per stream:")
    print(table(["streams", "frames sent", "received", "lost", "CPU % core/stream", "peak MiB",
                 "MiB/stream", "MiB/extra stream"], rows))
    print("targets: no frame lost, under 4 MiB per extra stream\n", flush=True)


if __name__ == "__main__":
    main()
