#pragma once

#include <QByteArray>
#include <QString>

#include "codecheck/given_section.h"
#include "sheet/sheet.h"

class QPrinter;

// What both windows write and print: the calculation sheet as PDF or on the
// printer, and the working drawing of a section; each file whole or not at
// all, through the atomic file the tools write with.

// Empty, or the Russian line why the file could not be written.
QString SaveFileBytes(const QString& path, const QByteArray& bytes);

// The sheet's pages as a PDF: empty, or the line why not.
QString SaveSheetPdf(const QString& path, const rigel::sheet::Sheet& sheet);

// The sheet's pages on the printer, laid out from the paper's corner.
bool PrintSheet(QPrinter& printer, const rigel::sheet::Sheet& sheet);

// The КЖ sheet of the section, the object's name in its title block, in the
// format the extension names: empty, or the line why not.
QString SaveWorkingDrawing(const QString& path, const rigel::codecheck::GivenSection& section,
                           const std::string& objectName);
