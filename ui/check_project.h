#pragma once

#include <functional>
#include <optional>

#include <QObject>
#include <QString>
#include <QStringList>

#include "sheet/project.h"

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace rigel::ui {
// Whether the windows keep their last inputs in QSettings between runs:
// the program turns it on; tests leave it off unless they test it.
void SetRememberInputs(bool on);
bool RemembersInputs();
} // namespace rigel::ui

// The «Файл» menu of the engineer's window: Новый, Открыть…, Сохранить,
// Сохранить как…, the recent files and «Сбросить»; the file the window
// works on, and its last inputs kept between runs.
class TCheckProject : public QObject {
  Q_OBJECT

public:
  TCheckProject(QWidget* window, QMenuBar* bar);

  // The window's inputs as a project; none while a field does not read.
  std::function<std::optional<rigel::sheet::Project>()> Current;
  // Fills the window from a project read whole.
  std::function<void(const rigel::sheet::Project&)> Fill;
  // The window's defaults, for Новый and Сбросить.
  std::function<void()> Reset;
  // Seams so tests open no modal dialog.
  std::function<QString(const QString& caption, const QString& filter)> AskOpenFileName;
  std::function<QString(const QString& caption, const QString& suggested,
                        const QString& filter)>
      AskSaveFileName;
  std::function<void(const QString&)> ShowError;

  // Each leaves the window as it was and tells why when it fails.
  bool OpenFile(const QString& path);
  bool SaveTo(const QString& path);
  bool Save();
  bool SaveAs();
  void New();

  const QString& FilePath() const { return path_; }
  QStringList RecentFiles() const;

  // The last inputs, kept when the window has them; what was kept, if it reads.
  void Remember() const;
  std::optional<rigel::sheet::Project> Remembered() const;

  QMenu* FileMenu() const { return menu_; }

private:
  void AddRecent(const QString& path);
  void FillRecentMenu();
  void ShowTitle();

  QWidget* window_;
  QMenu* menu_;
  QMenu* recent_;
  QString path_;
};
