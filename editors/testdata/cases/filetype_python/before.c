import re


def parse(self, text,
          strict=False):
    return re.split(r"\s+", text)
