#!/usr/bin/env python3
"""The layer check on small trees: what it lets through and what it stops."""

import os
import sys
import tempfile
import types
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
# The checker is a script with a dash in its name, so it is loaded from its path, not imported.
SCRIPT = os.path.join(HERE, "..", "..", "tools", "check-layers.py")
check_layers = types.ModuleType("check_layers")
check_layers.__file__ = SCRIPT
with open(SCRIPT, encoding="utf-8") as source:
    exec(compile(source.read(), SCRIPT, "exec"), check_layers.__dict__)


class Tree:
    def __init__(self, files):
        self.dir = tempfile.TemporaryDirectory()
        for path, text in files.items():
            full = os.path.join(self.dir.name, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w") as out:
                out.write(text)

    def problems(self):
        return check_layers.check(self.dir.name)


class CheckLayers(unittest.TestCase):
    def test_downward_same_folder_beside_and_library_includes_pass(self):
        tree = Tree({
            "engine/clock.h": "",
            "vocabulary/event_manager.h": '#include "engine/clock.h"\n',
            "core/level/level_data.h": "",
            "core/level_builder.cpp": '#include "core/level/level_data.h"\n#include "vocabulary/event_manager.h"\n'
                                      '#include <vector>\n#include "box2d/box2d.h"\n',
            "ads/providers/slot.h": '#include "ads/reward_callback.h"\n',
            "ads/reward_callback.h": '#include "providers/slot.h"\n',
            "app/main.cpp": '#include "app/level_run/level_run.h"\n#include "ui/hud.h"\n',
            "app/level_run/level_run.h": '#include "core/level/level_data.h"\n',
            "ui/hud.h": "",
            "tests/app/main_test.cpp": '#include "app/main.cpp"\n',
        })
        self.assertEqual(tree.problems(), [])

    def test_upward_sibling_and_unmapped_includes_are_named_with_file_and_line(self):
        cases = [
            ("core/level_spawner.cpp", '\n#include "ads/ads_caller.h"\n', "core/level_spawner.cpp:2:", "a layer above"),
            ("engine/log.cpp", '#include "vocabulary/prefs_handler.h"\n', "engine/log.cpp:1:", "a layer above"),
            ("app/level_run/level_run.cpp", '#include "app/boot_scene.h"\n', "app/level_run/level_run.cpp:1:", "a layer above"),
            ("hints/tutorial.cpp", '#include "authoring/grid.h"\n', "hints/tutorial.cpp:1:", "siblings"),
            ("mechanisms/bolt.cpp", '#include "core/level_manager.h"\n', "mechanisms/bolt.cpp:1:", "a layer above"),
            ("core/x.cpp", '#include "tests/support/temp_dir.h"\n', "core/x.cpp:1:", "a layer above"),
            ("web/shell.cpp", "", "web/shell.cpp:1:", "not in the layer map"),
        ]
        for path, text, where, why in cases:
            with self.subTest(path=path):
                problems = Tree({path: text}).problems()
                self.assertEqual(len(problems), 1, problems)
                self.assertTrue(problems[0].startswith(where), problems[0])
                self.assertIn(why, problems[0])


# The link check: a header of a library reached through the link line passes, a header of one
# that is not linked is named with its file and line.
BASE = {
    "engine/CMakeLists.txt": "add_library(brikolt_engine STATIC clock.cpp)\n",
    "engine/clock.h": "",
    "engine/clock.cpp": '#include "engine/clock.h"\n',
    "engine/math.h": "",
    "hints/CMakeLists.txt": "add_library(brikolt_hints STATIC hint.cpp)\ntarget_link_libraries(brikolt_hints PUBLIC brikolt_engine)\n",
    "hints/hint.h": "",
    "hints/hint.cpp": '#include "hints/hint.h"\n#include "engine/clock.h"\n',
    "core/CMakeLists.txt": "# the puzzle\nadd_library(brikolt_core STATIC\n  play.cpp\n)\n",
    "core/play.cpp": "",
}


def link_problems(extra):
    with tempfile.TemporaryDirectory() as root:
        for path, text in {**BASE, **extra}.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w") as out:
                out.write(text)
        return check_layers.check_links(root)


class CheckLinks(unittest.TestCase):
    def test_linked_directly_or_through_another_library_passes(self):
        self.assertEqual(link_problems({
            "core/CMakeLists.txt": "add_library(brikolt_core STATIC play.cpp)\n"
                                   "target_link_libraries(brikolt_core PUBLIC brikolt_hints)\n",
            "core/play.cpp": '#include "hints/hint.h"\n#include "engine/clock.h"\n#include "engine/math.h"\n',
        }), [])

    def test_a_planted_include_without_its_link_is_named(self):
        found = link_problems({"core/play.cpp": '#include "engine/math.h"\n#include "hints/hint.h"\n'})
        self.assertEqual(found, ['core/play.cpp:2: includes "hints/hint.h" of brikolt_hints, '
                                 'which brikolt_core does not link'])


if __name__ == "__main__":
    sys.exit(unittest.main())
