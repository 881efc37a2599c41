#!/usr/bin/env python3
"""Durable saves of the game against the peer's, side by side, in one run.

    save_side_by_side.py BUILD_DIR OUT_DIR [--saves N] [--rounds R]

The peer (../shared/peers/save_peer.cs, built with Debian's Mono, installed
when missing) is the save path of the platform the save format comes from:
each text serialised into its file, the file truncated and rewritten in
place and flushed to the disk, not atomic. The game saves through its own
saving moment: a headless run whose script loses the focus N times.

Both write the same 13 texts: the game's own save files of a fresh start,
decoded. The peer's files are checked to be the game's byte for byte.

Whole processes are timed, alternating the two, R rounds of each:
N saves, and a run of no saves, so that what a save costs is
(median time of N saves - median time of none) / N for each. Prints the
figures and the ratio and leaves a table row in OUT_DIR/save.md.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
PEER_SOURCE = os.path.join(HERE, "..", "..", "shared", "peers", "save_peer.cs")
BUDGET = 0.7


def run(cmd, **kw):
    return subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, **kw)


def ensure_mono():
    if shutil.which("mcs") and shutil.which("mono"):
        return
    sudo = [] if os.geteuid() == 0 else ["sudo"]
    print("Installing Mono for the peer (mono-mcs, mono-runtime)", file=sys.stderr)
    run(sudo + ["apt-get", "update", "-qq"])
    run(sudo + ["env", "DEBIAN_FRONTEND=noninteractive", "apt-get", "install", "-y", "-qq", "mono-mcs",
                "mono-runtime"])


def decode_string_stream(data):
    """The text of a save file: a serialised stream holding one string record."""
    if len(data) < 23 or data[0] != 0x00 or data[17] != 0x06 or data[-1] != 0x0B:
        raise ValueError("not a one-string stream")
    pos, length, shift = 22, 0, 0
    while True:
        byte = data[pos]
        pos += 1
        length |= (byte & 0x7F) << shift
        shift += 7
        if not byte & 0x80:
            break
    text = data[pos:pos + length]
    if pos + length + 1 != len(data):
        raise ValueError("length does not match the file")
    return text.decode("utf-8")


def game_command(game, data_dir, script):
    return [game, "--headless", "--seed", "1", "--data-dir", data_dir, "--script", script]


def timed(cmd):
    start = time.perf_counter()
    run(cmd)
    return time.perf_counter() - start


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("out")
    parser.add_argument("--saves", type=int, default=100)
    parser.add_argument("--rounds", type=int, default=5)
    args = parser.parse_args()
    game = os.path.abspath(os.path.join(args.build, "cuisine-quiz"))
    ensure_mono()
    os.makedirs(args.out, exist_ok=True)

    with tempfile.TemporaryDirectory(prefix="cq-save-side-by-side-", dir=os.path.abspath(args.build)) as work:
        peer = os.path.join(work, "save_peer.exe")
        run(["mcs", "-out:" + peer, PEER_SOURCE])

        # The texts: a fresh game's save files, decoded.
        data = os.path.join(work, "game")
        scripts = {}
        for n in (0, 1, args.saves):
            scripts[n] = os.path.join(work, f"saves{n}.script")
            with open(scripts[n], "w") as f:
                f.write("frames 2\n" + "focus lost\n" * n + "quit\n")
        run(game_command(game, data, scripts[1]))
        saves = os.path.join(data, "game_data", "game_saves")
        texts = os.path.join(work, "texts")
        os.makedirs(texts)
        names = sorted(os.listdir(saves))
        total_bytes = 0
        for name in names:
            with open(os.path.join(saves, name), "rb") as f:
                raw = f.read()
            total_bytes += len(raw)
            with open(os.path.join(texts, os.path.splitext(name)[0] + ".json"), "w", encoding="utf-8") as f:
                f.write(decode_string_stream(raw))

        # The same texts through the peer: the same bytes.
        peer_out = os.path.join(work, "peer")
        run(["mono", peer, texts, peer_out, "1", "fsync"])
        for name in names:
            with open(os.path.join(saves, name), "rb") as a, open(os.path.join(peer_out, name), "rb") as b:
                if a.read() != b.read():
                    sys.exit(f"the peer's {name} is not the game's: the two would not save the same bytes")

        times = {("ours", 0): [], ("ours", 1): [], ("peer", 0): [], ("peer", 1): []}
        for _ in range(args.rounds):
            for many in (0, 1):
                n = args.saves if many else 0
                times[("peer", many)].append(timed(["mono", peer, texts, peer_out, str(n), "fsync"]))
                times[("ours", many)].append(timed(game_command(game, data, scripts[n])))

    med = {key: statistics.median(values) for key, values in times.items()}
    ours = (med[("ours", 1)] - med[("ours", 0)]) / args.saves * 1000
    theirs = (med[("peer", 1)] - med[("peer", 0)]) / args.saves * 1000
    ratio = ours / theirs
    print(f"{len(names)} files, {total_bytes} bytes a save; {args.saves} saves a run, medians of {args.rounds} runs")
    for who in ("ours", "peer"):
        print(f"  {who}: {med[(who, 1)] * 1000:.0f} ms for {args.saves} saves, {med[(who, 0)] * 1000:.0f} ms for none")
    print(f"a save: ours {ours:.2f} ms, peer {theirs:.2f} ms, ratio {ratio:.2f} (budget at most {BUDGET})")
    with open(os.path.join(args.out, "save.md"), "w") as f:
        f.write(f"| durable, atomic SaveGame of the {len(names)} files ({total_bytes:,} bytes) against the peer's "
                f"durable save; whole processes of {args.saves} saves less a run of none, medians of "
                f"{args.rounds} | {ours:.2f} ms | {theirs:.2f} ms | {ratio:.2f} | at most {BUDGET} "
                f"({'within' if ratio <= BUDGET else 'over'}) |\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
