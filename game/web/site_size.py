#!/usr/bin/env python3
"""Prints the size of every file of the web site, as stored and gzip-compressed (as a server
would send it), and the totals: the page's whole download."""
import gzip
import os
import sys


def sizes(site):
    rows = []
    for root, _, files in os.walk(site):
        for name in sorted(files):
            path = os.path.join(root, name)
            data = open(path, "rb").read()
            rows.append((os.path.relpath(path, site), len(data), len(gzip.compress(data, 9, mtime=0))))
    return sorted(rows)


def main():
    site = sys.argv[1]
    rows = sizes(site)
    for name, raw, packed in rows:
        print(f"  {name:40} {raw:9} bytes, {packed:9} compressed")
    raw = sum(r[1] for r in rows)
    packed = sum(r[2] for r in rows)
    print(f"site: {raw} bytes, {packed} bytes compressed ({packed / 1048576:.2f} MiB)")


if __name__ == "__main__":
    main()
