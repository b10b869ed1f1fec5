#include "app/presentation/screens/auth/widgets/menu_onboarding/edit_extracted_category_dialog.h"

#include "app/core/theme/theme_sheet.h"
#include "app/presentation/screens/auth/widgets/menu_onboarding/menu_onboarding_piezas.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvel::ui {

using namespace menu_onboarding;
using theme::Rol;

EditExtractedCategoryDialog* EditExtractedCategoryDialog::show(QWidget* contexto, const QString& nombre,
                                                               std::function<void(std::optional<QString>)> alCerrar) {
    auto* d = new EditExtractedCategoryDialog(nombre, contexto);
    d->setAttribute(Qt::WA_DeleteOnClose);
    connect(d, &QDialog::finished, d, [d, alCerrar = std::move(alCerrar)](int r) {
        alCerrar(r == QDialog::Accepted ? std::optional(d->resultado()) : std::nullopt);
    });
    d->open();
    d->_controller->setFocus();
    return d;
}

EditExtractedCategoryDialog::EditExtractedCategoryDialog(const QString& nombre, QWidget* parent)
    : QDialog(parent, Qt::Popup | Qt::FramelessWindowHint) {
    // A popup: a tap outside closes it with nothing.
    setObjectName(QStringLiteral("EditExtractedCategoryDialog"));
    setMaximumWidth(440);
    setMinimumWidth(360);
    setStyleSheet(theme::hoja("QDialog#EditExtractedCategoryDialog { background: @superficie; border: 1px solid "
                              "@borde; border-radius: 14px; }"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(20, 18, 20, 16);
    col->setSpacing(10);
    auto* cabecera = new QHBoxLayout;
    auto* titulos = new QVBoxLayout;
    titulos->setSpacing(4);
    titulos->addWidget(chipEtiqueta(QStringLiteral("CATEGORÍA")));
    titulos->addWidget(etiqueta(QStringLiteral("Editar Categoría"), 18, Rol::tinta, 800));
    cabecera->addLayout(titulos, 1);
    auto* cerrar = botonIcono(core::MaterialIcon("close"), QStringLiteral("Cerrar"), Rol::textoSecundario);
    cerrar->setObjectName(QStringLiteral("cerrar"));
    connect(cerrar, &QPushButton::clicked, this, &QDialog::reject);
    cabecera->addWidget(cerrar, 0, Qt::AlignTop);
    col->addLayout(cabecera);
    col->addWidget(etiqueta(QStringLiteral("Nombre de la categoría"), 13, Rol::textoFuerte, 700));
    _controller = campo(QStringLiteral("Ej. Hamburguesas, Bebidas..."), QStringLiteral("nombreCategoria"));
    _controller->setText(nombre);
    col->addWidget(_controller);
    _error = etiqueta(QString(), 12, Rol::peligro, 600);
    _error->setObjectName(QStringLiteral("errorNombre"));
    _error->hide();
    col->addWidget(_error);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    _cancelar = botonTexto(QStringLiteral("Cancelar"), QStringLiteral("cancelar"));
    _guardar = botonPrincipal(QStringLiteral("Guardar"), QStringLiteral("guardar"));
    _guardar->setMinimumHeight(40);
    botones->addWidget(_cancelar);
    botones->addWidget(_guardar);
    col->addLayout(botones);
    connect(_cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(_guardar, &QPushButton::clicked, this, &EditExtractedCategoryDialog::_submit);
    connect(_controller, &QLineEdit::returnPressed, this, &EditExtractedCategoryDialog::_submit);
    connect(_controller, &QLineEdit::textEdited, this, [this] {
        if (!_error->isHidden()) {
            _error->hide();
        }
    });
    adjustSize();
    if (parent != nullptr && parent->window() != nullptr) {
        QWidget* w = parent->window();
        move(w->mapToGlobal(w->rect().center()) - QPoint(width() / 2, height() / 2));
    }
}

void EditExtractedCategoryDialog::_submit() {
    const QString nombre = _controller->text().trimmed();
    if (nombre.isEmpty()) {
        _error->setText(QStringLiteral("Ingresa un nombre para la categoría."));
        _error->show();
        return;
    }
    _resultado = nombre;
    accept();
}

} // namespace korvel::ui
