#include "app/presentation/widgets/pagina_cargando.h"

#include <QProgressBar>
#include <QVBoxLayout>

namespace korvel::ui {

QWidget* crearPaginaCargando(int anchoBarra, QWidget* parent) {
    auto* pagina = new QWidget(parent);
    auto* columna = new QVBoxLayout(pagina);
    auto* barra = new QProgressBar;
    barra->setRange(0, 0);
    barra->setMaximumWidth(anchoBarra);
    barra->setTextVisible(false);
    columna->addStretch();
    columna->addWidget(barra, 0, Qt::AlignCenter);
    columna->addStretch();
    return pagina;
}

} // namespace korvel::ui
