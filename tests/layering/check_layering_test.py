#!/usr/bin/env python3
"""The layering check on small planted trees: each case is one tree of files
(path -> included headers) and the faults the check must print for it."""

import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import check_layering  # noqa: E402

# Includes that are all right: down a floor, within a floor, outside headers.
GOOD_TREE = {
    "platform/window/window.h": [],
    "util/ini/ini.cpp": ["platform/window/window.h", "squish.h"],
    "engine/core/scene/ni_node.cpp": ["engine/render/geometry/ni_geometry.h", "util/ini/ini.h"],
    "engine/render/geometry/ni_geometry.cpp": ["engine/core/scene/ni_node.h"],
    "engine/anim/controller/ni_uv_controller.h": ["engine/core/controller/ni_time_controller.h"],
    "engine/start/ni_engine_start.cpp": ["engine/anim/library/a.h", "engine/dx9/library/d.h"],
    "game/state/table/game_object_table.cpp": ["game/state/records/records.h", "sound/system/sound_system.h"],
    "game/figures/figure.cpp": ["game/state/table/game_object_table.h", "game/world/zone.h"],
    "game/world/zone.cpp": ["game/figures/figure.h", "game/render/scene.h", "game/state/table/game_object.h"],
    "game/play/player/player_control.cpp": ["game/world/zone.h", "game/state/table/game_object_table.h"],
    "ui/framework/factory/control_factory.cpp": ["ui/framework/widgets/button.h", "ui/framework/core/ui_log.h"],
    "ui/framework/widgets/button.cpp": ["ui/framework/widgets/widget_factory.h", "ui/framework/templates/records.h"],
    "ui/framework/templates/template_reader.cpp": ["ui/framework/draw/ui_texture.h", "ui/framework/text/font.h"],
    "ui/windows/chat/chat.cpp": ["ui/pregame/screens/login.h", "ui/manager/calls/ifm.h"],
    "client/handlers/objects/player_create.cpp": ["client/messages/reply.h", "client/state/session_table.h"],
    "client/main_init.cpp": ["client/session/world_session.h", "client/net/tcp_socket.h"],
    "programs/game_main.cpp": ["client/startup/win_main.h"],
    "updater/core/patcher.cpp": ["updater/net/http.h", "zlib.h"],
}

CASES = [
    ("a tree that keeps the order", {}, []),
    ("util reaches up into ui",
     {"util/text_table/data_store_table.h": ["platform/window/window.h", "ui/framework/widgets/lists/list_box.h"]},
     ['util/text_table/data_store_table.h:2: #include "ui/framework/widgets/lists/list_box.h"'
      "  (util is below ui/framework/widgets)"]),
    ("the framework's floors: the basics, the templates, the widgets, the factory",
     {"ui/framework/core/ui_window_base.cpp": ["ui/framework/templates/window_def.h"],
      "ui/framework/templates/ui_template_store.cpp": ["ui/framework/widgets/button.h"],
      "ui/framework/widgets/lists/list_box.cpp": ["ui/framework/factory/template_widget_factory.h"],
      "ui/framework/ui_framework.h": []},
     ['ui/framework/core/ui_window_base.cpp:1: #include "ui/framework/templates/window_def.h"'
      "  (ui/framework/core is below ui/framework/templates)",
      'ui/framework/templates/ui_template_store.cpp:1: #include "ui/framework/widgets/button.h"'
      "  (ui/framework/templates is below ui/framework/widgets)",
      'ui/framework/widgets/lists/list_box.cpp:1: #include "ui/framework/factory/template_widget_factory.h"'
      "  (ui/framework/widgets is below ui/framework/factory)",
      "ui/framework/ui_framework.h: ui/framework is on no floor of the layering table"]),
    ("the engine's core reaches up into animation",
     {"engine/core/scene/ni_av_object.cpp": ["engine/anim/controller/ni_time_controller.h"]},
     ['engine/core/scene/ni_av_object.cpp:1: #include "engine/anim/controller/ni_time_controller.h"'
      "  (engine/core is below engine/anim)"]),
    ("engine folders side by side",
     {"engine/dx9/controller/ni_d3d_controller.h": ["engine/collision/volume/box.h"]},
     ['engine/dx9/controller/ni_d3d_controller.h:1: #include "engine/collision/volume/box.h"'
      "  (engine/dx9 and engine/collision never include each other)"]),
    ("a narrow header from a folder it is not meant for",
     {"game/world/zones/zone_names.cpp": ["ui/framework/fonts/name_tag.h"]},
     ['game/world/zones/zone_names.cpp:1: #include "ui/framework/fonts/name_tag.h"'
      "  (game/world is below ui/framework/fonts)"]),
    ("a circle inside the game: the state reaches the world, the world reaches play",
     {"game/state/table/game_object_table.cpp": ["game/world/collision/model_nodes.h"],
      "game/world/camera/camera.cpp": ["game/play/mounts/player_mount.h"],
      "game/figures/combat/combat.cpp": ["game/play/effects/timed_effects.h", "game/render/scene.h"]},
     ['game/state/table/game_object_table.cpp:1: #include "game/world/collision/model_nodes.h"'
      "  (game/state is below game/world)",
      'game/world/camera/camera.cpp:1: #include "game/play/mounts/player_mount.h"  (game/world is below game/play)',
      'game/figures/combat/combat.cpp:1: #include "game/play/effects/timed_effects.h"'
      "  (game/figures is below game/play)"]),
    ("the sound system reaches into the world instead of the hooks it is handed",
     {"sound/system/sound_system.cpp": ["game/world/zones/zone_coordinates.h", "game/state/table/game_object_table.h"],
      "engine/render/image/image.cpp": ["sound/system/sound_system.h"]},
     ['sound/system/sound_system.cpp:1: #include "game/world/zones/zone_coordinates.h"  (sound is below game/world)',
      'sound/system/sound_system.cpp:2: #include "game/state/table/game_object_table.h"  (sound is below game/state)',
      'engine/render/image/image.cpp:1: #include "sound/system/sound_system.h"  (engine/render is below sound)']),
    ("the game reaches the client's logs instead of the log hooks it is handed",
     {"game/figures/templates/figure_template.cpp": ["client/diagnostics/diagnostic_logs.h"],
      "game/world/zones/zone_maps.cpp": ["client/diagnostics/crash_record.h"]},
     ['game/figures/templates/figure_template.cpp:1: #include "client/diagnostics/diagnostic_logs.h"'
      "  (game/figures is below client/diagnostics)",
      'game/world/zones/zone_maps.cpp:1: #include "client/diagnostics/crash_record.h"'
      "  (game/world is below client/diagnostics)"]),
    ("the client's inner order",
     {"client/net/tcp_socket.cpp": ["client/dispatch/server_dispatcher.h", "client/main_init.h"]},
     ['client/net/tcp_socket.cpp:1: #include "client/dispatch/server_dispatcher.h"  (client/net is below client/dispatch)',
      'client/net/tcp_socket.cpp:2: #include "client/main_init.h"  (client/net is below client)']),
    ("the updater and the game share nothing",
     {"updater/core/crc.cpp": ["util/crc/crc32.h"], "util/crc/crc32.cpp": ["updater/core/crc.h"]},
     ['updater/core/crc.cpp:1: #include "util/crc/crc32.h"  (the updater shares nothing with the other folders)',
      'util/crc/crc32.cpp:1: #include "updater/core/crc.h"  (the updater shares nothing with the other folders)']),
    ("a folder the table does not know",
     {"client/link/link.cpp": ["client/net/tcp_socket.h"], "engine/engine.h": []},
     ["client/link/link.cpp: client/link is on no floor of the layering table",
      "engine/engine.h: engine is on no floor of the layering table"]),
]


def plant(root, tree):
    for path, headers in tree.items():
        os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
        with open(os.path.join(root, path), "w", encoding="utf-8") as file:
            file.writelines(f'#include "{header}"\n' for header in headers)


class LayeringCheckTest(unittest.TestCase):
    def test_planted_trees(self):
        for name, planted, expected in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                plant(root, GOOD_TREE)
                plant(root, planted)
                self.assertEqual(sorted(check_layering.check(root)), sorted(expected))

    def test_the_command_prints_each_fault_and_fails(self):
        with tempfile.TemporaryDirectory() as root:
            plant(root, {"platform/file/file.cpp": ["platform/file/file.h", "util/ini/ini.h"]})
            run = subprocess.run([sys.executable, os.path.join(HERE, "check_layering.py"), root],
                                 capture_output=True, text=True)
            self.assertEqual(run.returncode, 1)
            self.assertEqual(run.stdout,
                             'platform/file/file.cpp:2: #include "util/ini/ini.h"  (platform is below util)\n')
            self.assertIn("1 layering fault(s)", run.stderr)

            plant(root, {"platform/file/file.cpp": ["platform/file/file.h"]})
            run = subprocess.run([sys.executable, os.path.join(HERE, "check_layering.py"), root],
                                 capture_output=True, text=True)
            self.assertEqual((run.returncode, run.stdout), (0, ""))


if __name__ == "__main__":
    unittest.main()
