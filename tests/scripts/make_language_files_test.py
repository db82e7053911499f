#!/usr/bin/env python3
"""The language-file script refuses translations that the screens and layouts would cut to
the same text, or whose switch headings lose what 1 means, and words in capitals whose
accented capital code page 437 lacks."""
import importlib.util
import pathlib
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
SPEC = importlib.util.spec_from_file_location(
    "make_language_files", ROOT / "scripts" / "make_language_files.py")
script = importlib.util.module_from_spec(SPEC)
SPEC.loader.exec_module(script)

ENGLISH = (ROOT / "resources" / "GUX.EN").read_bytes().split(b"\r\n")[:180]


def with_labels(changes):
    """GUX.EN's lines with the words of `changes` (line number: label from character 5)."""
    lines = list(ENGLISH)
    for n, text in changes.items():
        lines[n - 1] = lines[n - 1][:4] + text.encode("cp437")
    return lines


class LanguageFileChecks(unittest.TestCase):
    def test_the_english_file_passes(self):
        self.assertEqual(script.problems(ENGLISH, ENGLISH), [])

    def test_labels_cut_to_the_same_piece_are_refused(self):
        cases = [
            # List entries 45 and 46 in the List of Variables' third column (12 characters).
            ({79: "Main-d'oeuvre: exposant", 80: "Main-d'oeuvre: coef."},
             "lines 79 and 80 both show \"Main-d'oeuvr\" in the List of Variables"),
            # Pieces that differ only by a colon read the same.
            ({88: "Combustible a0: constante", 96: "Combustible: potencia negativa"},
             "lines 88 and 96 both show 'Combustible:' in the List of Variables"),
            # A column 3 entry against one of columns 1 and 2.
            ({78: "Oil price", 81: "Oil price"},
             "lines 78 and 81 both show 'Oil price' in the List of Variables"),
            # The matrix file's Columns and Rows (32 characters).
            ({27: "Empty mass of the vehicle in kilograms", 28: "Empty mass of the vehicle in kilos"},
             "lines 27 and 28 both show"),
            # The road inputs held fixed in the tables' headings (27 characters).
            ({5: "Grade uphill, in percent of length", 6: "Grade uphill, in percent of rise"},
             "lines 5 and 6 both show 'Grade uphill, in percent of'"),
        ]
        for changes, expected in cases:
            with self.subTest(changes=changes):
                found = script.problems(ENGLISH, with_labels(changes))
                self.assertTrue(any(expected in p for p in found), found)

    def test_a_switch_whose_heading_loses_what_1_means_is_refused(self):
        cases = [
            ({11: "Reduce the desired speed: 1 yes, 0 no"}, "line 11: the tables' headings cut '1 yes'"),
            ({3: "Pavimento (sim ou nao)"}, "line 3: the label does not say what 1 means"),
        ]
        for changes, expected in cases:
            with self.subTest(changes=changes):
                found = script.problems(ENGLISH, with_labels(changes))
                self.assertTrue(any(expected in p for p in found), found)
        kept = {3: "Pavimentada (1 = sim)", 11: "Reducir vel. deseada: 1 sí, 0 no"}
        self.assertEqual(script.problems(ENGLISH, with_labels(kept)), [])

    def test_a_capital_code_page_437_lacks_is_refused_in_a_word_in_capitals(self):
        with self.assertRaises(SystemExit) as refused:
            script.to_cp437("CARACTERÍSTICAS DE LA CARRETERA")
        self.assertIn("mixed case", str(refused.exception))
        self.assertEqual(script.to_cp437("Características"), "Características".encode("cp437"))
        self.assertEqual(script.to_cp437("Ônibus, caminhão"), b"Onibus, caminhao")
        self.assertEqual(script.to_cp437("QUANTITÉS"), "QUANTITÉS".encode("cp437"))


if __name__ == "__main__":
    unittest.main()
