#!/usr/bin/env python3
"""Reception cost: CPU seconds per received megabit and peak memory of the
receiving process, for obk_test and for two peers, over TCP and UDP.

The bench camera serves a 1080p H.264 clip of about 8 Mbit/s, encoded once
per run and sent as it was encoded. The receivers run side by side, each on
a mount of its own, so that they share the machine's state of the moment;
each takes the stream for about 22 seconds. The megabits are those that the
server handed to the payloader for that receiver. The receivers:

  obk_test   obk_test --general_uri URL --n_seconds 20 (no data saved)
  library    obk_bench_streams with one stream: the library alone, with a
             listener that only counts, so that obk_test's own share shows
  gst        gst-launch-1.0 rtspsrc ! rtph264depay ! fakesink
  gst-annexb the same, asking the depayloader for Annex B access units,
             as the library does before it hands each NAL unit bare
             (without its start code) to its listener
  ffmpeg     ffmpeg -i URL -c copy -f null -

Usage: bench/reception_cost.py [--build build/release] [--repeats 5]
"""

import argparse
import os
import statistics
import sys
import tempfile
import threading

from bench_common import MIB, Bench_Camera, make_clip, run_measured, table

FPS = 30
CLIP_SECONDS = 30
RUN_SECONDS = 22  # obk_test: 2 seconds to settle, then 20 samples


def receivers(build_dir, urls, transport):
    tcp = transport == "tcp"
    obk_test = os.path.join(build_dir, "tool", "obk_test")
    streams = os.path.join(build_dir, "bench", "obk_bench_streams")
    return {
        "obk_test": ([obk_test, "--general_uri", urls[0], "--n_seconds", "20", "--tcp", "1" if tcp else "0",
                      "--save_data", "0", "--save_stat", "0", "--do_ptz", "0", "--do_imaging", "0"], None),
        "library": ([streams, "--url", urls[1], "--streams", "1", "--frames", str(FPS * RUN_SECONDS),
                     "--seconds", str(RUN_SECONDS)] + (["--tcp"] if tcp else []), None),
        "gst": (["gst-launch-1.0", "-q", "rtspsrc", f"location={urls[2]}", f"protocols={transport}", "!",
                 "rtph264depay", "!", "fakesink"], RUN_SECONDS),
        # The bare pipeline asked for what the library asks its depayloader
        # for: Annex B access units, which the library then splits into the
        # bare NAL units its listeners get. The difference to "gst" is the
        # cost of that form, which the engine's depayloader pays.
        "gst-annexb": (["gst-launch-1.0", "-q", "rtspsrc", f"location={urls[3]}", f"protocols={transport}", "!",
                        "rtph264depay", "!", "video/x-h264,stream-format=byte-stream,alignment=au", "!",
                        "fakesink"], RUN_SECONDS),
        "ffmpeg": (["ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-rtsp_transport", transport,
                    "-i", urls[4], "-t", str(RUN_SECONDS), "-c", "copy", "-f", "null", "-"], None),
    }


def measure_side_by_side(camera, transport, build_dir):
    """Runs every receiver at once; per receiver (CPU seconds per megabit,
    peak bytes, megabits)."""
    commands = receivers(build_dir, camera.urls, transport)
    usages = {}

    def run(name, command, interrupt_after):
        usages[name] = run_measured(command, interrupt_after=interrupt_after, timeout=RUN_SECONDS + 30)

    threads = [threading.Thread(target=run, args=(name, *launch)) for name, launch in commands.items()]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    sent = {s.path: s for s in camera.sent(len(commands))}
    results = {}
    for (name, (command, interrupt_after)), url in zip(commands.items(), camera.urls):
        usage = usages[name]
        # gst-launch may answer the interrupt that ends its run with an
        # error of its own (the server drops the session while it pauses).
        interrupted = interrupt_after is not None and usage.wall_seconds >= interrupt_after
        if usage.status not in (0, -2, 130, 255) and not interrupted:
            sys.stderr.write(usage.output)
            raise RuntimeError(f"{command[0]} failed with status {usage.status}")
        megabits = sent[url[url.rindex("/"):]].octets * 8 / 1e6
        results[name] = (usage.cpu_seconds / megabits, usage.peak_rss_bytes, megabits)
    return results


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build/release")
    parser.add_argument("--repeats", type=int, default=5)
    parser.add_argument("--transports", default="tcp,udp")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as work:
        clip = os.path.join(work, "clip-1080p-8mbps.mp4")
        print(f"Encoding a {CLIP_SECONDS} s 1920x1080 {FPS} fps clip at 8 Mbit/s...", flush=True)
        make_clip(clip, 1920, 1080, FPS, CLIP_SECONDS, 8000)
        with Bench_Camera(args.build, clip, mounts=5) as camera:
            for transport in args.transports.split(","):
                results = {}
                for repeat in range(args.repeats):
                    for name, result in measure_side_by_side(camera, transport, args.build).items():
                        results.setdefault(name, []).append(result)
                        cost, peak, megabits = result
                        print(f"  {transport} #{repeat + 1} {name}: {cost * 1000:.2f} ms/Mbit,"
                              f" {peak / MIB:.1f} MiB, {megabits:.0f} Mbit", flush=True)
                report(transport, results)


def report(transport, results):
    """Medians over the repeats; each ratio is the median of the ratios
    within a repeat, whose receivers ran side by side."""
    def ratio(name, peer):
        return statistics.median(a[0] / b[0] for a, b in zip(results[name], results[peer]))

    cost = {name: statistics.median(r[0] for r in runs) for name, runs in results.items()}
    peak = {name: max(r[1] for r in runs) for name, runs in results.items()}
    rows = [[name, f"{cost[name] * 1000:.2f}", f"{ratio(name, 'gst'):.2f}", f"{ratio(name, 'ffmpeg'):.2f}",
             f"{peak[name] / MIB:.1f}"] for name in results]
    print(f"\nRTP over {transport.upper()} (median of {len(results['gst'])} runs side by side):")
    print(table(["receiver", "CPU ms/Mbit", "x gst", "x ffmpeg", "peak MiB"], rows))
    print(f"obk_test: {ratio('obk_test', 'gst'):.2f}x gst (target <= 1.10),"
          f" {ratio('obk_test', 'ffmpeg'):.2f}x ffmpeg (target <= 1.00),"
          f" peak {peak['obk_test'] / MIB:.1f} MiB (target < 64)")
    share = 1 - statistics.median(a[0] / b[0] for a, b in zip(results["library"], results["obk_test"]))
    print(f"the tool's own share of obk_test's cost: {share * 100:.0f}%\n", flush=True)


if __name__ == "__main__":
    main()
