/*
 * Lays out a title and subtitle beside a ToggleSwitch and lets the owner set the switch from its
 * own state without setting off the handlers connected to it.
 */
#include "app/presentation/screens/catalogo/widgets/fila_interruptor.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/widgets/toggle_switch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace korvel::ui {

FilaInterruptor::FilaInterruptor(const QString& objectName, const QString& titulo, const QString& subtitulo,
                                 QWidget* parent)
    : QWidget(parent) {
    setObjectName(objectName);
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(0, 4, 0, 4);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(2);
    auto* t = new QLabel(titulo);
    t->setFont(core::AppFonts::font(14, core::FontWeight::semiBold));
    t->setStyleSheet(theme::hoja("color: @textoPrincipal;"));
    textos->addWidget(t);
    auto* s = new QLabel(subtitulo);
    s->setWordWrap(true);
    s->setFont(core::AppFonts::font(12));
    s->setStyleSheet(theme::hoja("color: @textoSecundario;"));
    textos->addWidget(s);
    fila->addLayout(textos, 1);
    _switch = new ToggleSwitch;
    // The switch's name derives from the row's: "filaRepeticion" gives "filaRepeticionSwitch".
    _switch->setObjectName(objectName + QStringLiteral("Switch"));
    fila->addWidget(_switch, 0, Qt::AlignVCenter);
}

void FilaInterruptor::mostrar(bool valor) {
    if (_switch->isChecked() != valor) {
        // With signals blocked, handlers on the switch don't run, so showing a value can't write
        // back into the state it came from. The repaint is therefore asked for explicitly below.
        const QSignalBlocker bloqueo(_switch);
        _switch->setChecked(valor);
        _switch->update();
    }
}

} // namespace korvel::ui
