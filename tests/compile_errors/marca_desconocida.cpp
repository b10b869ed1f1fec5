// Must not compile: the sheet names a role the theme does not have.
#include "app/core/theme/theme_sheet.h"

QString hojaConRolInventado() {
    return korvel::theme::hoja("QLabel { color: @grisPerla; }");
}
