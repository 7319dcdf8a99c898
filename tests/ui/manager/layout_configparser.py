"""Python's configparser on the interface's layout files.

    layout_configparser.py read FILE   prints "section/key=value" for every key
    layout_configparser.py old FILE    writes a layout file of an older version
"""
import configparser
import sys


def parser():
    return configparser.ConfigParser(inline_comment_prefixes=(";",), interpolation=None, strict=True)


def read(path):
    layout = parser()
    with open(path, encoding="latin-1") as source:
        layout.read_file(source)
    for section in layout.sections():
        for key, value in layout.items(section):
            print(f"{section}/{key}={value}")


def write_old(path):
    layout = parser()
    layout["Panels"] = {
        "Alpha": "80",
        "ChatWindow": "10,20,16,4,2,1,5,0,1,100",
        "Train": "6,22,0,5,50",
        "InfoPage": "30,40,0,100,100,100,100",
        "Compass": "32,16,0,1,100,100",
    }
    layout["Quickbar"] = {"GroupSize": "8", "Hotkey_9": "37,3,,0"}
    layout["Macros"] = {"Macro_0": "say hello,greet", "Macro_1": "no name part"}
    layout["QuickBinds"] = {"Qbind000": "150,3", "Qbind001": "12,4"}
    layout["NameOptions"] = {"Version": "1", "Visibility": "3", "Coloring": "0"}
    layout["TemporaryHide"] = {"Hide": "1"}
    layout["Camera"] = {"distance": "300.50", "height": "12.25", "tilt": "3", "angle": "-40"}
    with open(path, "w", encoding="latin-1") as target:
        layout.write(target)


if __name__ == "__main__":
    {"read": read, "old": write_old}[sys.argv[1]](sys.argv[2])
