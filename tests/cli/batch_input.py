#!/usr/bin/env python3
"""A batch input of N rows for memory and speed runs: varied lengths and
loads, carried columns ("Марка", "Этаж"), some rows that fail.

    batch_input.py ROWS OUT.csv [--cp1251]
"""
import sys


def main():
    rows = int(sys.argv[1])
    out = sys.argv[2]
    encoding = "cp1251" if "--cp1251" in sys.argv[3:] else "utf-8"
    lines = ["Марка;Этаж;Пролет, см;Нагрузка, кН/м;Марка бетона;Рядов\n"]
    grades = ["150", "200", "250", "300", "350", "400", ""]
    with open(out, "w", encoding=encoding, newline="") as f:
        f.write(lines[0])
        for i in range(rows):
            length = 120 + (i * 37) % 1081
            load = 1 + (i * 53) % 1000
            if i % 97 == 13:
                load = "много"  # a row that fails
            grade = grades[i % len(grades)]
            f.write(f"Б-{i + 1};{1 + i % 17};{length};{load};{grade};{1 + i % 2}\n")


if __name__ == "__main__":
    main()
