#!/usr/bin/env python3
"""Brings SpectroConfigTool's texts into the shared translation files.

Runs lupdate over configtool/, then
- writes the tool's contexts into resources/translations/en.ts (English: the source
  texts), replacing what an earlier run put there and leaving other contexts alone;
- writes the tool's contexts into resources/translations/jp.ts from jp_texts.py,
  leaving the suite's own Japanese texts alone.
Run from the repository root after changing a text: python3 configtool/translations/update_translations.py
"""
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from xml.sax.saxutils import escape

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
from jp_texts import JAPANESE  # noqa: E402

TOOL_CONTEXTS = ["ConnectSelectDialog", "InitSettingDialog", "LangSelectDialog"]


def tool_messages():
    with tempfile.TemporaryDirectory() as tmp:
        ts = os.path.join(tmp, "tool.ts")
        subprocess.run(["lupdate", "-silent", "-no-obsolete", "-locations", "none", "-I", ROOT,
                        os.path.join(ROOT, "configtool"), "-ts", ts], check=True)
        contexts = {}
        for c in ET.parse(ts).getroot().findall("context"):
            name = c.find("name").text
            contexts[name] = [m.find("source").text for m in c.findall("message")]
        return contexts


def message(source, translation):
    return ("    <message>\n        <source>%s</source>\n        <translation>%s</translation>\n    </message>\n"
            % (escape(source), escape(translation)))


def context_block(name, sources, translate):
    body = "".join(message(s, translate(name, s)) for s in sources)
    return "<context>\n    <name>%s</name>\n%s</context>\n" % (name, body)


def merge_into_en(contexts):
    path = os.path.join(ROOT, "resources", "translations", "en.ts")
    text = open(path, encoding="utf-8").read()
    for name, sources in sorted(contexts.items()):
        pattern = re.compile(r"<context>\n    <name>%s</name>\n.*?</context>\n" % re.escape(name), re.S)
        m = pattern.search(text)
        if name in TOOL_CONTEXTS or not m:
            if name in TOOL_CONTEXTS and m:
                text = text[:m.start()] + text[m.end():]
            block = context_block(name, sources, lambda c, s: s)
            # Contexts stay in name order, as lupdate keeps them.
            names = [(n.start(), n.group(1)) for n in re.finditer(r"<context>\n    <name>([^<]*)</name>", text)]
            pos = next((p for p, n in names if n > name), text.rindex("</TS>"))
            text = text[:pos] + block + text[pos:]
        else:
            # A shared context (QObject): add only the tool's missing texts.
            block = m.group(0)
            have = set(re.findall(r"<source>(.*?)</source>", block, re.S))
            extra = "".join(message(s, s) for s in sources if escape(s) not in have)
            block = block[:-len("</context>\n")] + extra + "</context>\n"
            text = text[:m.start()] + block + text[m.end():]
    open(path, "w", encoding="utf-8").write(text)


def write_jp(contexts):
    """The tool's contexts in jp.ts are replaced; the suite's Japanese stays as it is."""
    missing = [(c, s) for c, ss in contexts.items() for s in ss if s not in JAPANESE.get(c, {})]
    if missing:
        sys.exit("No Japanese text for: %r" % missing)
    path = os.path.join(ROOT, "resources", "translations", "jp.ts")
    if os.path.exists(path):
        text = open(path, encoding="utf-8").read()
    else:
        text = '<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n<TS version="2.1" language="ja_JP">\n</TS>\n'
    for name in sorted(contexts):
        if name not in TOOL_CONTEXTS:
            continue
        pattern = re.compile(r"<context>\n    <name>%s</name>\n.*?</context>\n" % re.escape(name), re.S)
        m = pattern.search(text)
        if m:
            text = text[:m.start()] + text[m.end():]
        block = context_block(name, contexts[name], lambda c, s: JAPANESE[c][s])
        names = [(n.start(), n.group(1)) for n in re.finditer(r"<context>\n    <name>([^<]*)</name>", text)]
        pos = next((p for p, n in names if n > name), text.rindex("</TS>"))
        text = text[:pos] + block + text[pos:]
    open(path, "w", encoding="utf-8").write(text)


if __name__ == "__main__":
    found = tool_messages()
    merge_into_en(found)
    write_jp(found)
