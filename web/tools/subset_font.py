#!/usr/bin/env python3
"""Cuts the CJK font down to what the browser build needs, so that the first download stays small.

Kept: every character the game's own texts use (assets and game sources), printable ASCII and Latin-1,
general and CJK punctuation, full-width forms, and the 3,755 most common Chinese characters (level 1 of
GB 2312) for what a player types into a sign. Rarer characters a player types show as the font's
missing-glyph box.

    subset_font.py --font wqy-microhei.ttc --out subset.ttf --texts assets game
"""
import argparse
import pathlib
import subprocess
import sys
import tempfile

TEXT_SUFFIXES = {".json", ".txt", ".cpp", ".h", ".ini"}


def common_hanzi():
    chars = []
    for hi in range(0xB0, 0xD8):
        for lo in range(0xA1, 0xFF):
            try:
                chars.append(bytes([hi, lo]).decode("gb2312"))
            except UnicodeDecodeError:
                pass
    return chars


def wanted_characters(text_roots):
    chars = set(chr(c) for c in range(0x20, 0x7F))
    chars.update(chr(c) for c in range(0xA0, 0x100))
    for lo, hi in ((0x2000, 0x206F), (0x3000, 0x303F), (0xFF00, 0xFFEF)):
        chars.update(chr(c) for c in range(lo, hi + 1))
    chars.add("\ufffd")
    chars.update(common_hanzi())
    for root in text_roots:
        for path in sorted(pathlib.Path(root).rglob("*")):
            if path.is_file() and path.suffix in TEXT_SUFFIXES:
                chars.update(c for c in path.read_text(encoding="utf-8", errors="ignore") if ord(c) >= 0x80)
    return sorted(c for c in chars if c.isprintable() or c == "\u3000")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--font", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--texts", nargs="+", default=[])
    args = parser.parse_args()
    chars = wanted_characters(args.texts)
    with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".txt", delete=False) as f:
        f.write("".join(chars))
        text_file = f.name
    try:
        subprocess.run(["pyftsubset", args.font, "--font-number=0", f"--text-file={text_file}",
                        f"--output-file={args.out}", "--no-hinting", "--notdef-outline", "--name-IDs=*",
                        "--name-languages=*", "--layout-features=*"], check=True)
    finally:
        pathlib.Path(text_file).unlink()
    size = pathlib.Path(args.out).stat().st_size
    print(f"subset_font: {len(chars)} characters, {size} bytes in {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
