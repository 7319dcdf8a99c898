"""Builds the demo installation from area descriptions.

    python3 tools/content --out <installation folder> [--seed N]
        [--tools <folder of the built C++ tools>] [description.toml ...]

Without descriptions every tools/content/areas/*.toml is built. A fault in a
description stops the build with "file:line: reason" and exit status 1; the
installation is then left as it was.
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from content import build  # noqa: E402
from content.context import DescriptionError  # noqa: E402


def main(argv):
    parser = argparse.ArgumentParser(prog="tools/content", description="Builds the demo installation.")
    parser.add_argument("--out", required=True, help="the installation folder to build")
    parser.add_argument("--seed", type=int, default=1, help="the seed of every random choice (default 1)")
    parser.add_argument("--tools", default=os.environ.get("CONTENT_TOOLS"),
                        help="folder of the built C++ tools such as nif_text (default: $CONTENT_TOOLS)")
    parser.add_argument("descriptions", nargs="*", help="area descriptions (default: tools/content/areas/*.toml)")
    arguments = parser.parse_args(argv)
    descriptions = arguments.descriptions or build.default_descriptions()
    tools = os.path.abspath(arguments.tools) if arguments.tools else None
    try:
        build.build(arguments.out, descriptions, arguments.seed, tools)
    except DescriptionError as error:
        print(error, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
