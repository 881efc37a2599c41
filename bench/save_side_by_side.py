#!/usr/bin/env python3
"""Durable saving moments of the game against the peer's saves, side by side, in one run.

    save_side_by_side.py BUILD_DIR OUT_DIR [--saves N] [--rounds R]

The peer (../shared/peers/save_peer.cs, built with Debian's Mono, installed
when missing) is the save path of the platform the save format comes from:
each text serialised into its file, the file truncated and rewritten in
place and flushed to the disk, not atomic; it writes all 13 files at every
save. The game saves through its own saving moment, which writes only the
files whose bytes changed: the saving moment after one played dish writes
the player record and that cuisine's questions (cq-save-moment FOLDER N dish),
and one with nothing changed writes nothing (... nothing). Since the game saves
what the player earns as it is earned, a dish played at a player's pace costs
the saving moments of its frames that change the records (two taps, then the
pass: four files written in three moments; ... played), where the peer's
platform saved only when the game was left.

The peer writes the 13 texts of the game's own save files of a fresh start,
decoded; its files are checked to be the game's byte for byte. The peer is
timed as whole processes, N saves less a run of none, per save; the game's
saving moments in one process, the median of N. R rounds of each, in turn,
on a tmpfs (where flushes cost next to nothing) and on the disk of the build
folder (where they cost what the disk makes them). Prints the figures and the
ratios and leaves table rows in OUT_DIR/save.md.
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
BUDGET = 0.3
TMPFS_MAGIC = 0x01021994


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


def is_tmpfs(path):
    """Whether the folder is on a tmpfs (Linux: the file system's magic number, through stat -f)."""
    try:
        out = subprocess.run(["stat", "-f", "-c", "%t", path], check=True, capture_output=True, text=True).stdout
        return int(out.strip(), 16) == TMPFS_MAGIC
    except (OSError, ValueError, subprocess.CalledProcessError):
        return False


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

        saver = os.path.abspath(os.path.join(args.build, "bench", "cq-save-moment"))
        places = []
        shm = "/dev/shm"
        if os.path.isdir(shm) and os.statvfs(shm) and is_tmpfs(shm):
            places.append(("a tmpfs", tempfile.mkdtemp(prefix="cq-save-", dir=shm)))
        places.append(("the disk", work))
        rows = []
        try:
            for where, folder in places:
                peer_dir = os.path.join(folder, "peer")
                times = {"peer0": [], "peer1": [], "dish": [], "nothing": [], "played": []}
                for _ in range(args.rounds):
                    times["peer0"].append(timed(["mono", peer, texts, peer_dir, "0", "fsync"]))
                    times["peer1"].append(timed(["mono", peer, texts, peer_dir, str(args.saves), "fsync"]))
                    for change in ("dish", "nothing", "played"):
                        out = subprocess.run([saver, folder, str(args.saves), change], check=True,
                                             capture_output=True, text=True).stdout
                        times[change].append(float(out.strip()))
                med = {key: statistics.median(values) for key, values in times.items()}
                theirs = (med["peer1"] - med["peer0"]) / args.saves * 1000
                ours = med["dish"]
                ratio = ours / theirs
                print(f"on {where}: a save of the peer {theirs:.3f} ms; the game's saving moment after one played "
                      f"dish {ours:.3f} ms (ratio {ratio:.2f}, budget at most {BUDGET}), with nothing changed "
                      f"{med['nothing']:.3f} ms")
                rows.append(f"| durable saving moment after one played dish (2 of the {len(names)} files) against "
                            f"the peer's durable save of all {len(names)} ({total_bytes:,} bytes), on {where}; "
                            f"medians of {args.rounds} runs of {args.saves} | {ours:.3f} ms | {theirs:.3f} ms | "
                            f"{ratio:.2f} | at most {BUDGET} ({'within' if ratio <= BUDGET else 'over'}) |")
                rows.append(f"| durable saving moment with nothing changed (no file written, no flush), on {where} "
                            f"| {med['nothing']:.3f} ms | {theirs:.3f} ms | {med['nothing'] / theirs:.2f} | — |")
                print(f"on {where}: the saving moments of one dish played at a player's pace {med['played']:.3f} ms "
                      f"(ratio {med['played'] / theirs:.2f} to one save of the peer)")
                rows.append(f"| durable saving moments of one dish played at a player's pace (its three frames that "
                            f"change the records: two taps, then the pass; 4 files written) against the peer's "
                            f"durable save of all {len(names)}, on {where}; medians of {args.rounds} runs of "
                            f"{args.saves} | {med['played']:.3f} ms | {theirs:.3f} ms | "
                            f"{med['played'] / theirs:.2f} | — |")
        finally:
            for where, folder in places:
                if folder != work:
                    shutil.rmtree(folder, ignore_errors=True)
    print(f"{len(names)} files, {total_bytes} bytes a whole save")
    with open(os.path.join(args.out, "save.md"), "w") as f:
        f.write("\n".join(rows) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
