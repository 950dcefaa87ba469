/*
 * Builds the File menu of the engineer's window and keeps three things: the path of the project it
 * works on, the recent files list, and optionally the last inputs in QSettings. The window
 * supplies Current, Fill and Reset, which this class calls to read, fill and reset the fields. The
 * file dialog and error seams are set to real QFileDialog and QMessageBox calls in the constructor
 * and can be replaced afterwards. A successful open or save stores the path, moves it to the top
 * of the recent list and retitles the window.
 */
#include "ui/check_project.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSettings>
#include <QWidget>

#include "io/project_file.h"

namespace {

// Off by default. Both Remember and Remembered check this flag, so while it is off neither one
// touches QSettings.
bool remember = false;

constexpr int kRecentCount = 6;
const QString kLastKey = QStringLiteral("check/last_inputs");
const QString kRecentKey = QStringLiteral("check/recent_files");
const QString kBaseTitle = QStringLiteral("Расчет по СП 63.13330.2018");

QString Filter() {
  return QStringLiteral("Проект ригеля (*%1)")
      .arg(QString::fromUtf8(rigel::sheet::kProjectSuffix.data(),
                             qsizetype(rigel::sheet::kProjectSuffix.size())));
}

// Each call makes a new QSettings with the same organization and application names, so every call
// reads and writes the same store.
QSettings Settings() { return QSettings(QStringLiteral("rigel"), QStringLiteral("rigel")); }

} // namespace

namespace rigel::ui {
void SetRememberInputs(bool on) { remember = on; }
bool RemembersInputs() { return remember; }
} // namespace rigel::ui

TCheckProject::TCheckProject(QWidget* window, QMenuBar* bar)
    : QObject(window), window_(window), menu_(bar->addMenu(QStringLiteral("&Файл"))),
      recent_(new QMenu(QStringLiteral("Недавние проекты"), menu_)) {
  menu_->setObjectName(QStringLiteral("mnFile"));
  recent_->setObjectName(QStringLiteral("mnRecent"));
  // With WindowShortcut, a shortcut works anywhere in the window, not only while the menu is open.
  // Tests find the actions by their object names.
  const auto add = [this](const char* name, const QString& text, QKeySequence keys, auto slot) {
    QAction* a = menu_->addAction(text, this, slot);
    a->setObjectName(QString::fromLatin1(name));
    a->setShortcut(keys);
    a->setShortcutContext(Qt::WindowShortcut);
    return a;
  };
  add("acNew", QStringLiteral("Новый"), QKeySequence::New, [this] { New(); });
  add("acOpen", QStringLiteral("Открыть…"), QKeySequence::Open, [this] {
    const QString path = AskOpenFileName(QStringLiteral("Открыть проект"), Filter());
    if (!path.isEmpty())
      OpenFile(path);
  });
  add("acSave", QStringLiteral("Сохранить"), QKeySequence::Save, [this] { Save(); });
  add("acSaveAs", QStringLiteral("Сохранить как…"), QKeySequence::SaveAs, [this] { SaveAs(); });
  menu_->addMenu(recent_);
  menu_->addSeparator();
  // Reset is checked when the action fires, because the window assigns it after construction.
  add("acReset", QStringLiteral("Сбросить"), QKeySequence(), [this] {
    if (Reset)
      Reset();
  });
  // The recent menu is rebuilt just before each showing, so it lists what was stored since it was
  // last built.
  connect(recent_, &QMenu::aboutToShow, this, &TCheckProject::FillRecentMenu);
  FillRecentMenu();

  // The actions' lambdas call these members at the time they fire, so a test that replaces them
  // after construction still takes effect.
  AskOpenFileName = [this](const QString& caption, const QString& filter) {
    return QFileDialog::getOpenFileName(window_, caption, QString(), filter);
  };
  AskSaveFileName = [this](const QString& caption, const QString& suggested,
                           const QString& filter) {
    return QFileDialog::getSaveFileName(window_, caption, suggested, filter);
  };
  ShowError = [this](const QString& text) {
    QMessageBox::warning(window_, window_->windowTitle(), text);
  };
}

bool TCheckProject::OpenFile(const QString& path) {
  const rigel::sheet::ProjectReading read = rigel::io::ReadProjectFile(path.toStdString());
  // When the read fails, Fill is not called, and the path, the recent list and the title stay as
  // they were.
  if (!read.Value) {
    ShowError(QString::fromStdString(read.Error));
    return false;
  }
  Fill(*read.Value);
  path_ = path;
  AddRecent(path);
  ShowTitle();
  return true;
}

bool TCheckProject::SaveTo(const QString& path) {
  const std::optional<rigel::sheet::Project> project = Current();
  // Current gives none while a field does not read. In that case nothing is written and the path
  // is kept.
  if (!project) {
    ShowError(QStringLiteral("Проект не сохранен: исправьте поля, отмеченные красным."));
    return false;
  }
  if (const std::string error = rigel::io::SaveProjectFile(path.toStdString(), *project);
      !error.empty()) {
    ShowError(QString::fromStdString(error));
    return false;
  }
  path_ = path;
  AddRecent(path);
  ShowTitle();
  return true;
}

// With no file yet, Save asks for a name the same way Save As does.
bool TCheckProject::Save() { return path_.isEmpty() ? SaveAs() : SaveTo(path_); }

bool TCheckProject::SaveAs() {
  const QString suggested =
      path_.isEmpty()
          ? QStringLiteral("ригель") + QString::fromUtf8(rigel::sheet::kProjectSuffix.data())
          : path_;
  QString path = AskSaveFileName(QStringLiteral("Сохранить проект"), suggested, Filter());
  if (path.isEmpty())
    return false;
  // A name typed without an extension gets kProjectSuffix appended. A name with any other
  // extension is kept as typed.
  if (QFileInfo(path).suffix().isEmpty())
    path += QString::fromUtf8(rigel::sheet::kProjectSuffix.data());
  return SaveTo(path);
}

void TCheckProject::New() {
  path_.clear();
  if (Reset)
    Reset();
  ShowTitle();
}

QStringList TCheckProject::RecentFiles() const {
  return Settings().value(kRecentKey).toStringList();
}

void TCheckProject::AddRecent(const QString& path) {
  // Paths are stored absolute so one file reached by different relative paths appears once.
  // removeAll followed by prepend moves an existing entry to the top, and the list is cut to
  // kRecentCount, so a seventh new file drops the oldest.
  const QString full = QFileInfo(path).absoluteFilePath();
  QStringList files = RecentFiles();
  files.removeAll(full);
  files.prepend(full);
  while (files.size() > kRecentCount)
    files.removeLast();
  Settings().setValue(kRecentKey, files);
  FillRecentMenu();
}

void TCheckProject::FillRecentMenu() {
  recent_->clear();
  const QStringList files = RecentFiles();
  for (int i = 0; i < files.size(); ++i) {
    const QString path = files.at(i);
    // The &n prefix gives the items keyboard accelerators 1 to 6. The path is captured by value
    // because files goes out of scope after this loop.
    QAction* a = recent_->addAction(
        QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(path)), this,
        [this, path] { OpenFile(path); });
    a->setObjectName(QStringLiteral("acRecent%1").arg(i + 1));
  }
  // The submenu is disabled when the list is empty, so it never opens onto nothing.
  recent_->setEnabled(!files.isEmpty());
}

void TCheckProject::ShowTitle() {
  window_->setWindowTitle(path_.isEmpty() ? kBaseTitle
                                          : QFileInfo(path_).fileName() +
                                                QStringLiteral(" — ") + kBaseTitle);
}

void TCheckProject::Remember() const {
  if (!rigel::ui::RemembersInputs())
    return;
  // Inputs that do not read are not stored, so the last readable set is kept.
  if (const std::optional<rigel::sheet::Project> project = Current())
    Settings().setValue(kLastKey, QString::fromStdString(rigel::sheet::ProjectJson(*project)));
}

std::optional<rigel::sheet::Project> TCheckProject::Remembered() const {
  if (!rigel::ui::RemembersInputs())
    return std::nullopt;
  // Returns none when nothing was kept, and also when the kept text no longer reads as a project.
  const QString kept = Settings().value(kLastKey).toString();
  if (kept.isEmpty())
    return std::nullopt;
  return rigel::sheet::ReadProject(kept.toStdString(), "QSettings").Value;
}
