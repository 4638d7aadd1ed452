#!/usr/bin/env python3
"""Keeps the English and French catalogues in step with the source texts.

The program's texts are written in French. lupdate gathers them from the
sources; the French catalogue repeats them as they stand, the English one
carries a translator's text for each.

  catalogues.py update <lupdate>   refresh both catalogues from the sources
                                   (French entries are filled in, English
                                   ones stay to be translated)
  catalogues.py check <lupdate>    fail when a source text lacks a finished
                                   entry in either catalogue
  catalogues.py merge <lupdate>    update, then take the English texts of
                                   resources/translations/pending/*.tsv
                                   (context, French source, English, one
                                   entry a line, tab-separated; "\n" for a
                                   new line) and remove those files
"""
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SOURCE_DIRS = ["app", "panels", "desk", "kit", "formats", "tools", "facade", "updater"]
CATALOGUES = {
    "en": ROOT / "resources/translations/QuelmVantrelPro_en.ts",
    "fr": ROOT / "resources/translations/QuelmVantrelPro_fr.ts",
}


def run_lupdate(lupdate, target):
    dirs = [str(ROOT / d) for d in SOURCE_DIRS if (ROOT / d).is_dir()]
    subprocess.run([lupdate, "-silent", "-locations", "none", "-no-obsolete",
                    "-source-language", "fr", *dirs, "-ts", str(target)],
                   check=True)


def messages(path):
    """{(context, source): translation element} of a catalogue."""
    tree = ET.parse(path)
    found = {}
    for context in tree.getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            found[(name, message.findtext("source"))] = message.find("translation")
    return tree, found


def finished(translation):
    return (translation is not None and translation.get("type") not in ("unfinished", "obsolete")
            and (translation.text or "") != "")


def update(lupdate, report=True):
    for lang, path in CATALOGUES.items():
        run_lupdate(lupdate, path)
    tree, found = messages(CATALOGUES["fr"])
    for (context, source), translation in found.items():
        if translation is not None and not finished(translation):
            translation.text = source
            translation.attrib.pop("type", None)
    tree.write(CATALOGUES["fr"], encoding="utf-8", xml_declaration=True)
    _, english = messages(CATALOGUES["en"])
    todo = [key for key, t in english.items() if not finished(t)]
    for context, source in todo if report else []:
        print(f"to translate into English: [{context}] {source!r}")
    return 0


def merge(lupdate):
    update(lupdate, report=False)
    pending = sorted((ROOT / "resources/translations/pending").glob("*.tsv"))
    tree, english = messages(CATALOGUES["en"])
    unknown = []
    for path in pending:
        for line in path.read_text(encoding="utf-8").splitlines():
            if not line.strip():
                continue
            context, source, text = (part.replace("\\n", "\n") for part in line.split("\t"))
            translation = english.get((context, source))
            if translation is None:
                unknown.append(f"{path.name}: [{context}] {source!r}")
                continue
            translation.text = text
            translation.attrib.pop("type", None)
    tree.write(CATALOGUES["en"], encoding="utf-8", xml_declaration=True)
    for line in unknown:
        print(f"no such source text: {line}")
    for path in pending:
        path.unlink()
    _, english = messages(CATALOGUES["en"])
    for (context, source), t in english.items():
        if not finished(t):
            print(f"to translate into English: [{context}] {source!r}")
    return 0


def check(lupdate):
    with tempfile.TemporaryDirectory() as tmp:
        fresh = Path(tmp) / "fresh.ts"
        fresh.write_text('<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n'
                         '<TS version="2.1" sourcelanguage="fr"></TS>\n', encoding="utf-8")
        run_lupdate(lupdate, fresh)
        _, wanted = messages(fresh)
    problems = []
    for lang, path in CATALOGUES.items():
        _, have = messages(path)
        for key in wanted:
            if key not in have:
                problems.append(f"{lang}: missing [{key[0]}] {key[1]!r}")
            elif not finished(have[key]):
                problems.append(f"{lang}: untranslated [{key[0]}] {key[1]!r}")
    for line in problems:
        print(line)
    print(f"{len(wanted)} source texts checked, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    commands = {"update": update, "check": check, "merge": merge}
    if len(sys.argv) != 3 or sys.argv[1] not in commands:
        print(__doc__)
        sys.exit(2)
    sys.exit(commands[sys.argv[1]](sys.argv[2]))
