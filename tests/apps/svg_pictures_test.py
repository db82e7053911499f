#!/usr/bin/env python3
"""gux-calc chart and matrix --format svg, read back as XML.

Runs the program on the road data set with a language file whose labels hold the XML
specials and a code page 437 letter, parses every picture (a parse error fails the test),
and checks what it draws against the numbers the same command writes with --format csv:
eleven bars from zero on the chart's scale, 64 cells coloured from the colour scale's
ends, the comparison step or cell marked only when one is chosen, and nothing that
reaches outside the file.

Usage: svg_pictures_test.py GUX-CALC SOURCE-DIR
"""
import csv
import io
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

NS = "{http://www.w3.org/2000/svg}"
CALC = SOURCE = None

# Input label 4 (list number 1, the roughness) and result label 13 (chart and matrix 12).
ROUGHNESS_LABEL = b'  2 Rough <IRI> & "m/km"'
TOTAL_LABEL = b" Total cost & <fees> \"per\" 1000 v\x82h-km"
TITLE = b"Road <A> & B's \x82"  # the data file's first line, as a string item


def utf8(cp437: bytes) -> str:
    return cp437.decode("cp437").strip()


class Pictures(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = pathlib.Path(tempfile.mkdtemp())
        data = (SOURCE / "tests/layouts/fixtures/road.GUX").read_bytes().split(b"\r\n")
        data[0] = b'"' + TITLE + b'"'
        (cls.dir / "ROAD.GUX").write_bytes(b"\r\n".join(data))
        labels = (SOURCE / "resources/GUX.EN").read_bytes().split(b"\r\n")
        labels[3] = ROUGHNESS_LABEL
        labels[108 + 12] = TOTAL_LABEL
        (cls.dir / "GUX.XX").write_bytes(b"\r\n".join(labels))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.dir)

    def run_calc(self, *args):
        run = subprocess.run([CALC, *args], cwd=self.dir, capture_output=True)
        self.assertEqual(run.returncode, 0, run.stderr.decode(errors="replace"))
        self.assertEqual(run.stderr, b"")
        return run.stdout

    def picture(self, *args):
        """The SVG of a run, parsed, after checking it stays inside the file."""
        svg = self.run_calc(*args, "--format", "svg")
        root = ET.fromstring(svg)  # a parse error is a failure
        self.assertEqual(root.tag, NS + "svg")
        self.assertEqual(root.findall(f".//{NS}script"), [])
        text = svg.decode("utf-8")
        for outside in ("href", "url(", "<style", "@import", "<image", "<foreignObject"):
            self.assertNotIn(outside, text)
        return root

    def numbers(self, *args):
        rows = csv.DictReader(io.StringIO(self.run_calc(*args, "--format", "csv").decode()))
        return list(rows)

    @staticmethod
    def of_class(root, tag, name):
        return [e for e in root.iter(NS + tag) if e.get("class") == name]

    @staticmethod
    def texts(root):
        return [e.text for e in root.iter(NS + "text")]

    def expect_labels(self, root, caption_word):
        texts = self.texts(root)
        self.assertEqual(texts[0], utf8(TITLE))
        self.assertTrue(texts[1].startswith(caption_word), texts[1])
        self.assertTrue(texts[1].endswith(utf8(TOTAL_LABEL)), texts[1])
        self.assertEqual(root.find(NS + "title").text, texts[1])
        self.assertTrue(any(t.endswith(utf8(ROUGHNESS_LABEL[3:])) for t in texts), texts)


class ChartPicture(Pictures):
    CHART = ("chart", "ROAD.GUX", "--lang", "xx", "--variable", "1:2:12")

    def check_bars(self, extra, compared_step):
        root = self.picture(*self.CHART, *extra)
        self.expect_labels(root, "Chart")
        bars = self.of_class(root, "rect", "bar")
        self.assertEqual(len(bars), 11)
        values = [float(r["value"]) for r in self.numbers(*self.CHART, *extra, "--result", "12")]
        low, high = min([0.0] + values), max([0.0] + values)
        zero = 140 + (0 - low) / (high - low) * 600
        for bar, value in zip(bars, values):
            x, width = float(bar.get("x")), float(bar.get("width"))
            self.assertAlmostEqual(width, abs(value) / (high - low) * 600, delta=0.02)
            # every bar starts or ends at zero, on the side of its sign
            self.assertAlmostEqual(x + width if value < 0 else x, zero, delta=0.02)
        self.assertAlmostEqual(float(self.of_class(root, "line", "zero")[0].get("x1")), zero,
                               delta=0.01)
        values_shown = [e.text for e in self.of_class(root, "text", "value")]
        self.assertEqual(values_shown, [f"{v:.2f}" for v in values])
        steps = [e.text for e in self.of_class(root, "text", "step")]
        self.assertEqual(steps, [f"{s:.1f}" for s in range(2, 13)])

        marks = self.of_class(root, "rect", "comparison")
        if compared_step is None:
            self.assertEqual(marks, [])
            self.assertEqual(self.texts(root)[3], "Predicted Values")
            return
        self.assertEqual(len(marks), 1)
        top, height = float(marks[0].get("y")), float(marks[0].get("height"))
        inside = [s for s, bar in enumerate(bars, 1)
                  if top <= float(bar.get("y")) < top + height]
        self.assertEqual(inside, [compared_step])
        self.assertEqual(values_shown[compared_step - 1], "0.00")
        bold = [e.text for e in self.of_class(root, "text", "step") if e.get("font-weight")]
        self.assertEqual(bold, [f"{compared_step + 1:.1f}"])

    def test_predicted_values(self):
        self.check_bars([], None)

    def test_comparison_with_a_step(self):
        self.check_bars(["--compare", "4"], 4)

    def test_a_chosen_result_and_no_language_file(self):
        svg = self.run_calc("chart", "ROAD.GUX", "--variable", "1:2:12", "--result", "3",
                            "--format", "svg")
        root = ET.fromstring(svg)
        self.assertEqual(len(self.of_class(root, "rect", "bar")), 11)
        self.assertTrue(self.texts(root)[1].startswith("Chart   3:"), self.texts(root)[1])


class MatrixPicture(Pictures):
    MATRIX = ("matrix", "ROAD.GUX", "--lang", "xx", "--columns", "1:2:16", "--rows", "2:0:7")

    def check_cells(self, extra, compared):
        root = self.picture(*self.MATRIX, *extra)
        self.expect_labels(root, "Matrix")
        cells = self.of_class(root, "rect", "cell")
        self.assertEqual(len(cells), 64)
        rows = self.numbers(*self.MATRIX, *extra, "--result", "12")
        values = [float(r["value"]) for r in rows]  # row by row, as the cells are drawn
        shown = [e.text for e in self.of_class(root, "text", "cell-value")]
        self.assertEqual(shown, [f"{v:.2f}" for v in values])
        self.assertEqual([e.text for e in self.of_class(root, "text", "column-value")],
                         [f"{c:.1f}" for c in range(2, 17, 2)])
        self.assertEqual([e.text for e in self.of_class(root, "text", "row-value")],
                         [f"{r:.1f}" for r in range(0, 8)])

        # The colour scale runs from the largest value (top slice) to the smallest.
        scale = self.of_class(root, "rect", "scale")
        fill = [c.get("fill") for c in cells]
        self.assertEqual(fill[values.index(max(values))], scale[0].get("fill"))
        if compared is None:
            self.assertEqual(fill[values.index(min(values))], scale[-1].get("fill"))
            self.assertEqual(self.of_class(root, "rect", "comparison"), [])
            return
        # Percentages: symmetric about zero, so the comparison cell has the middle colour.
        row, column = compared
        k = (row - 1) * 8 + column - 1
        self.assertEqual(shown[k], "0.00")
        self.assertEqual(fill[k], "#f7f7f7")
        marks = self.of_class(root, "rect", "comparison")
        self.assertEqual(len(marks), 1)
        self.assertEqual((marks[0].get("x"), marks[0].get("y")),
                         (cells[k].get("x"), cells[k].get("y")))

    def test_predicted_values(self):
        self.check_cells([], None)

    def test_comparison_with_a_cell(self):
        self.check_cells(["--compare", "3,2"], (3, 2))


if __name__ == "__main__":
    CALC, SOURCE = sys.argv[1], pathlib.Path(sys.argv[2])
    unittest.main(argv=sys.argv[:1], verbosity=1)
