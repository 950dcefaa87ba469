#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QString>
#include <QWidget>

#include "codecheck/check.h"
#include "codecheck/design.h"
#include "codecheck/given_section.h"
#include "codecheck/section_form.h"
#include "report/run.h"
#include "sheet/project.h"
#include "sheet/sheet.h"
#include "ui/moment_shear_view.h"

namespace Ui {
class TCheckWindow;
}
class QImage;
class QLineEdit;
class QPrinter;
class TCheckProject;

// "Расчет по СП 63.13330.2018": one section, its fields, its drawing at a
// true scale and its findings by the code, rechecked as the fields change.
// Every figure comes from the core (codecheck/), as `rigel-cli check`
// computes it; the window reads fields and lays out what comes back.
class TCheckWindow : public QWidget {
  Q_OBJECT

public:
  explicit TCheckWindow(const std::string& decimalSeparator, QWidget* parent = nullptr);
  ~TCheckWindow() override;

  // A successful design and the inputs it was made for.
  struct Source {
    rigel::sheet::SheetDesign Design;
    rigel::RunResult Result;
  };
  // The design before any run: the start-up inputs, one row, indoors.
  static Source DefaultSource();

  // Fills every field from the design's section and checks it.
  void ShowSource(const Source& source);

  // The main window's last design, which "Взять из расчета" takes.
  std::function<std::optional<Source>()> LastSource;

  // The design by the code for the fields' loads and materials: a section,
  // or a Russian line why there is none. Unset, the button is off.
  struct DesignAnswer {
    std::optional<rigel::codecheck::GivenSection> Section;
    std::string Error;
    // The answer first, then the cheapest of each other height; empty: the
    // answer alone.
    std::vector<rigel::codecheck::DesignAlternative> Alternatives;
  };
  // How many alternatives «Подобрать по СП 63» lists.
  static constexpr int kShownAlternatives = 10;
  using DesignFunction = std::function<DesignAnswer(const rigel::codecheck::GivenSection&)>;
  void SetDesignByCode(DesignFunction design);

  // Seams so tests open no modal dialog.
  std::function<QString(const QString&, const QString&, const QString&)> AskSaveFileName;
  std::function<void(const QString&)> ShowError;

  // The section the fields name and its check; none while a field does not read.
  const std::optional<rigel::codecheck::GivenSection>& Section() const { return section_; }
  const std::optional<rigel::codecheck::SectionCheck>& Check() const { return check_; }

  void Recheck();
  void RoundUp();
  void DesignByCode();
  void TakeFromRun();

  bool SavePdfTo(const QString& path);
  bool SaveDrawingTo(const QString& path); // the section alone: .svg or .png
  // The working drawing (КЖ, A3) of the section: .pdf, .dxf, .svg or .png.
  bool SaveWorkingDrawingTo(const QString& path);
  bool PrintTo(QPrinter& printer);

  // «Копировать»: the findings as text (what `rigel-cli check` prints) and
  // the drawing as an image, on the clipboard.
  void Copy();
  QString CopiedText() const;
  QImage SectionImage() const;
  void ShowHelp();

  // The «Файл» menu's actions and the file worked on.
  TCheckProject& Project() const { return *project_; }
  std::optional<rigel::sheet::Project> CurrentProject() const;
  void FillProject(const rigel::sheet::Project& p);

protected:
  void hideEvent(QHideEvent* event) override;

private:
  void FillFields(const rigel::codecheck::GivenSection& s, bool isDesign);
  rigel::codecheck::SectionForm ReadFields() const;
  void MarkFields(const std::vector<rigel::codecheck::FieldError>& errors);
  void ShowFindings();
  // An error of a load field left empty since its form was chosen: shown
  // as what to type, not marked.
  bool Awaited(const rigel::codecheck::FieldError& error) const;
  void NameControls();
  void KeepInputs() const;
  std::optional<rigel::sheet::Sheet> CurrentSheet() const;

  std::unique_ptr<Ui::TCheckWindow> ui_;
  std::string separator_;
  Source source_;
  rigel::codecheck::ClassChoice concrete_; // the class and where it came from
  std::optional<rigel::codecheck::GivenSection> shown_;
  std::optional<rigel::codecheck::GivenSection> section_;
  std::optional<rigel::codecheck::SectionCheck> check_;
  std::vector<rigel::codecheck::FieldError> errors_;
  std::string designError_;
  // The section the design by the code last gave, to tell the note whether
  // the fields still hold it.
  std::optional<rigel::codecheck::GivenSection> designed_;
  DesignFunction designByCode_;
  TMomentShearView* momentShear_ = nullptr; // the diagrams' tab beside the section's
  bool shownIsDesign_ = false;
  bool asLaid_ = false;              // the section read stands as a design laid it
  TCheckProject* project_ = nullptr; // owned as a child
  bool filling_ = false;
  bool loadsAwaited_ = false; // the load form chosen, none of its fields typed in yet
};
