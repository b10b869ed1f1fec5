// Must not compile: the code names a role the theme does not have.
#include "app/core/theme/theme_roles.h"

QColor colorInventado() {
    return korvel::theme::color(korvel::theme::Rol::grisPerla);
}
