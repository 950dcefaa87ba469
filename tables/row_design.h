#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "codecheck/design_slab.h"
#include "codecheck/loads.h"
#include "codecheck/materials.h"
#include "codecheck/request.h"
#include "engine/records.h"
#include "report/run.h"
#include "tables/check_columns.h"
#include "tables/code_design_columns.h"
#include "tables/columns.h"
#include "tables/csv_tokens.h"
#include "tables/sp63_columns.h"

namespace rigel::tables {

// What a row leaves out: a grade list item and a rows choice.
struct RowDefaults {
  std::int32_t gradeIndex = 5; // "400"
  int rows = 1;
  bool byCode = false; // the width and height cap columns are read
  // A row may give its load split or from the slab (the design by the code)
  // in place of the one figure the original method sizes for.
  bool splitLoads = false;
};

// One row designed, or why it could not be.
struct RowDesign {
  std::size_t line = 0;
  std::string error;               // "строка N: …", empty when designed
  TRigelInput input{0, 0, -1, {}}; // once designed, GradeText is the grade's list item
  bool twoRows = false;
  std::string note; // what was made of a designed row's input, for the error column
  RunResult result;
  CheckValues checks{}; // the detailing columns of a designed row
  std::optional<codecheck::ConcreteClass> concreteClass; // the row's class column
  // The row's load columns as written (split, from the slab, the class of
  // consequences); the loads they make, once the command has read them.
  codecheck::CheckRequest loadCells;
  std::optional<codecheck::LoadInput> loads;
  Sp63Values sp63{};                // the check by SP 63, when asked
  std::optional<CodeDesign> byCode; // the design by the code, when asked
  std::optional<int> widthMm;       // the row's fixed width, by the code
  std::optional<int> maxHeightMm;   // the row's height cap, by the code
  // The row's slab and top bars columns as written; once the command has
  // read them, what they make, over the command's own.
  codecheck::SlabTexts slabCells;
  std::optional<std::string> topBarsCell;
  bool ownSlab = false;
  std::optional<codecheck::Flange> slab;
  std::optional<codecheck::CompressionBars> topBars;

  bool Ok() const { return error.empty(); }
  // No one figure: the original method has not sized the row.
  bool SplitLoad() const { return codecheck::SplitLoadAsked(loadCells); }
};

// The row's inputs read and checked, then designed as `rigel-cli report`
// would design them; every problem of the row is named, not just the first.
RowDesign DesignRow(const CsvRecord& record, const ColumnMap& columns, std::size_t headerSize,
                    const RowDefaults& defaults);

} // namespace rigel::tables
