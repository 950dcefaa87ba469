#pragma once

#include <string_view>
#include <vector>

#include "codecheck/loads.h"
#include "codecheck/section_form.h"

namespace Ui {
class TCheckWindow;
}
class QLineEdit;

// The engineer's window's load fields: the form they are given in (one
// figure, permanent and live apart, or from the slab), each form's fields
// with their units, and the class of consequences. The defaults the fields
// show are the core's.
namespace rigel::ui {

// Fills the lists, the placeholders and the names and tooltips.
void SetUpLoadFields(Ui::TCheckWindow& ui, std::string_view separator);

// Shows the fields of the form chosen and hides the others'.
void ShowLoadForm(Ui::TCheckWindow& ui);

// A load field's line edit; none for a field that is not a load's.
QLineEdit* LoadEdit(const Ui::TCheckWindow& ui, codecheck::FormField f);
// The line edits of the form chosen.
std::vector<QLineEdit*> ShownLoadEdits(const Ui::TCheckWindow& ui);

void ReadLoadFields(const Ui::TCheckWindow& ui, codecheck::SectionForm& f);
void FillLoadFields(Ui::TCheckWindow& ui, const codecheck::SectionForm& f);

// The live factor's placeholder: the one the loads read would take.
void ShowDefaultLiveFactor(Ui::TCheckWindow& ui, const codecheck::LoadInput& in,
                           std::string_view separator);

} // namespace rigel::ui
