#!/usr/bin/env python3
"""Compares the web listener with quelmtool render for one interactive file.

    compare-web-render.py QUELMTOOL FILE.quelm [RATE]

Exports FILE with quelmtool export-web, renders every named mix and the
versions of seeds 1-10 in headless Chromium (window.quelmPlayer.renderOffline)
and with quelmtool render (16-bit WAV), and checks that each pair has the
same length and differs by no more than -80 dB against the 16-bit render.
Prints one line a version; exits 1 on any difference.
"""
import json
import math
import os
import struct
import subprocess
import sys
import tempfile
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
LIMIT_DB = -80.0


def read_wav(path):
    with wave.open(path) as w:
        frames = w.getnframes()
        channels = w.getnchannels()
        samples = struct.unpack('<%dh' % (frames * channels), w.readframes(frames))
    return [[s / 32768.0 for s in samples[c::channels]] for c in range(channels)]


def difference_db(web, reference):
    # The 16-bit file holds the mix clipped at full scale; the page gives floats.
    def clip(v):
        return max(-1.0, min(32767.0 / 32768.0, v))
    diff = sum((clip(a) - b) ** 2 for wc, rc in zip(web, reference) for a, b in zip(wc, rc))
    ref = sum(b * b for rc in reference for b in rc)
    if ref == 0.0:
        return -math.inf if diff == 0.0 else math.inf
    return 10.0 * math.log10(max(diff, 1e-30) / ref)


def main():
    tool, piece = sys.argv[1], sys.argv[2]
    rate = int(sys.argv[3]) if len(sys.argv) > 3 else None
    with tempfile.TemporaryDirectory() as work:
        site = os.path.join(work, 'site')
        subprocess.run([tool, 'export-web', piece, site], check=True, stdout=subprocess.DEVNULL)
        probe = os.path.join(work, 'probe.js')
        with open(probe, 'w') as f:
            f.write('JSON.stringify(window.quelmPlayer.piece())')
        answer = os.path.join(work, 'piece.json')
        drive = ['node', '--experimental-websocket', os.path.join(HERE, 'drive-chromium.mjs')]
        subprocess.run(drive + [site, probe, answer], check=True, stderr=subprocess.DEVNULL)
        info = json.loads(json.load(open(answer)))
        out_rate = rate or info['rate']
        versions = [({'mix': m}, ['--mix', m]) for m in info['mixes']]
        versions += [({'seed': s}, ['--random', '--seed', str(s)]) for s in range(1, 11)]
        expr = os.path.join(work, 'render.js')
        with open(expr, 'w') as f:
            f.write('(async () => { const out = [];\n')
            for choice, _ in versions:
                f.write('  out.push(Array.from((await window.quelmPlayer.renderOffline(%s, {rate: %d})).channels, '
                        '(c) => Array.from(c)));\n' % (json.dumps(choice), out_rate))
            f.write('  return JSON.stringify(out); })()')
        rendered = os.path.join(work, 'rendered.json')
        subprocess.run(drive + [site, expr, rendered], check=True)
        web = json.loads(json.load(open(rendered)))
        bad = 0
        for (choice, args), channels in zip(versions, web):
            wav = os.path.join(work, 'ref.wav')
            subprocess.run([tool, 'render', piece] + args + [wav, '--rate', str(out_rate), '--force'],
                           check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            reference = read_wav(wav)
            if len(reference) == 1:
                reference = reference * 2
            same_length = len(channels[0]) == len(reference[0])
            db = difference_db(channels, reference)
            ok = same_length and db <= LIMIT_DB
            bad += not ok
            print('%-4s %-20s frames %d/%d difference %.1f dB' % (
                'ok' if ok else 'FAIL', json.dumps(choice), len(channels[0]), len(reference[0]), db))
        return 1 if bad else 0


if __name__ == '__main__':
    sys.exit(main())
