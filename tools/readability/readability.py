#!/usr/bin/env python3
"""Word count and readability of reading-test files.

Usage: readability.py FILE...

Each FILE is a reading-test file of the data folder (reading-en-*.txt or
reading-fr-*.txt): a title line, the text in paragraphs, then the questions,
each beginning with a line "? ". Only the text is measured.

English texts get the Flesch reading ease
    206.835 - 1.015 * words/sentences - 84.6 * syllables/words,
French texts the Kandel-Moles formula
    207 - 1.015 * words/sentences - 73.6 * syllables/words.
Higher is easier; 60-70 is plain everyday prose in either scale.

Syllables are counted with a spelling rule (groups of vowels, a silent final
"e" dropped), which is close to a dictionary count for ordinary prose but not
exact; it is good for comparing texts of one language with one another.
Words are counted as the program counts them: runs of non-blank characters
holding at least one letter or digit.
"""
import re
import sys

EN_VOWELS = "aeiouy"
FR_VOWELS = "aeiouyàâäéèêëîïôöùûüÿœæ"


def text_of(path):
    with open(path, encoding="utf-8-sig") as f:
        lines = [line.rstrip("\r\n") for line in f]
    body = []
    for line in lines[1:]:
        if line.startswith("? "):
            break
        body.append(line)
    return "\n".join(body)


def words_of(text):
    return [w for w in text.split() if any(c.isalnum() for c in w)]


def sentences_of(text):
    parts = re.split(r"[.!?…]+(?:[\"'»”)\]]*)(?=\s|$)", text)
    return max(1, sum(1 for p in parts if words_of(p)))


def letters(word):
    return "".join(c for c in word.lower() if c.isalpha())


def syllables_en(word):
    w = letters(word)
    if not w:
        return 1  # a number: counted as one
    groups = re.findall(f"[{EN_VOWELS}]+", w)
    n = len(groups)
    if n > 1 and w.endswith("e") and not w.endswith(("le", "ee", "ye")):
        n -= 1
    elif n > 1 and re.search(r"[^aeiouytd]ed$", w):
        n -= 1
    elif n > 1 and re.search(r"[^aeiouyszxhcg]es$", w):
        n -= 1
    return max(1, n)


def syllables_fr(word):
    w = letters(word.split("'")[-1].split("’")[-1]) or letters(word)
    if not w:
        return 1
    groups = re.findall(f"[{FR_VOWELS}]+", w)
    n = len(groups)
    if n > 1 and re.search(r"[^aeiouy]es?$", w):
        n -= 1
    elif n > 1 and re.search(r"[^aeiouy]ent$", w) and len(w) > 5:
        n -= 1  # most long words in -ent are verbs whose ending is silent
    return max(1, n)


def measure(path):
    french = "-fr-" in path.rsplit("/", 1)[-1]
    text = text_of(path)
    words = words_of(text)
    sentences = sentences_of(text)
    count = syllables_fr if french else syllables_en
    syllables = sum(count(w) for w in words)
    wps = len(words) / sentences
    spw = syllables / max(1, len(words))
    if french:
        score, name = 207 - 1.015 * wps - 73.6 * spw, "Kandel-Moles"
    else:
        score, name = 206.835 - 1.015 * wps - 84.6 * spw, "Flesch"
    return len(words), sentences, wps, spw, name, score


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    for path in sys.argv[1:]:
        words, sentences, wps, spw, name, score = measure(path)
        print(f"{path}: {words} words, {sentences} sentences, {wps:.1f} words/sentence, "
              f"{spw:.2f} syllables/word, {name} {score:.1f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
