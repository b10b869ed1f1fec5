/*
 * Builds the form that creates, edits or deletes a partner, and turns its fields into the record
 * handed to SociosProvider. Saving checks the text with validarSocio, assembles the record in
 * construir and waits for the provider's answer with the bottom buttons disabled. The category and
 * exclusion sets live in the dialog: the selector reports changes, and the dialog stores them and
 * passes them back. Provider answers may come after the dialog is gone, so the callbacks hold a
 * QPointer. The result must be in _guardado before accept(), because show() passes it on as soon
 * as the dialog finishes.
 */
#include "app/presentation/screens/reportes/socio_form_dialog.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_styles.h"
#include "app/presentation/providers/socios_provider.h"
#include "app/presentation/screens/reportes/selector_filtro_widget.h"
#include "app/presentation/widgets/filtro_monto.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <climits>

#include <cmath>

namespace korvel::ui {

using theme::Rol;

// Checks both fields independently, so one press can report both errors. The percentage is filled
// in only when it passes and otherwise stays 0, so callers must test valida() before using it.
ValidacionSocio validarSocio(const QString& nombre, const QString& porcentaje) {
    ValidacionSocio v;
    if (nombre.trimmed().isEmpty()) {
        v.errorNombre = QStringLiteral("Ingresa el nombre");
    }
    const QString pct = porcentaje.trimmed();
    bool ok = false;
    const double valor = pct.toDouble(&ok); // C locale: "40,5" does not read
    if (pct.isEmpty()) {
        v.errorPorcentaje = QStringLiteral("Requerido");
    } else if (!ok || !std::isfinite(valor) || valor <= 0.0 || valor > 100.0) {
        v.errorPorcentaje = QStringLiteral("1 - 100");
    } else {
        v.porcentaje = valor;
    }
    return v;
}

// Fills the percentage field when editing, so its text must read back through validarSocio:
// QString::number writes a point whatever the locale. Fifteen significant digits keep the saved
// decimals but hide binary noise: 33.35 gives "33.35", and a stored 0.1 + 0.2 gives "0.3".
QString textoPorcentajeSocio(double porcentaje) {
    if (porcentaje == std::floor(porcentaje)) {
        return QString::number(static_cast<qint64>(porcentaje));
    }
    return QString::number(porcentaje, 'g', 15);
}

namespace {

QLabel* etiqueta(const QString& texto, int tam, core::FontWeight peso, Rol rol) {
    auto* l = new QLabel(texto);
    l->setFont(core::AppFonts::font(tam, peso));
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(theme::css(rol)));
    return l;
}

// Campo picks the widget class and args go to its constructor, so the same styling serves a plain
// QLineEdit and a CampoMonto that needs extra arguments.
template <typename Campo = QLineEdit, typename... Args>
Campo* campo(const QString& nombre, const QString& pista, const QString& texto = {}, Args... args) {
    auto* c = new Campo(args...);
    c->setText(texto);
    c->setObjectName(nombre);
    c->setPlaceholderText(pista);
    theme::aplicarEstilo(c, theme::Estilo::campo);
    return c;
}

QLabel* error(const QString& nombre) {
    auto* l = etiqueta(QString(), 11, core::FontWeight::medium, Rol::peligro);
    l->setObjectName(nombre);
    // An explicit hide() keeps the label hidden when the dialog is shown; otherwise it would
    // appear along with its parent.
    l->hide();
    return l;
}

// No text means hide, so calling this on every save attempt also clears an error left by the
// previous one.
void mostrar(QLabel* l, const std::optional<QString>& texto) {
    l->setText(texto.value_or(QString()));
    l->setVisible(texto.has_value());
}

QPushButton* boton(const QString& texto, const QString& nombre, theme::Estilo estilo) {
    auto* b = new QPushButton(texto);
    b->setObjectName(nombre);
    theme::aplicarEstilo(b, estilo);
    return b;
}

} // namespace

SocioFormDialog::SocioFormDialog(std::shared_ptr<SociosProvider> socios, QString idNegocio,
                                 std::optional<domain::SocioNegocio> socio, std::vector<domain::Categoria> categorias,
                                 std::vector<domain::Producto> productos, QWidget* parent)
    : QDialog(parent), _socios(std::move(socios)), _idNegocio(std::move(idNegocio)), _original(std::move(socio)) {
    setObjectName(QStringLiteral("SocioFormDialog"));
    // The parameter socio has already been moved into _original, so from here on only _original
    // tells editing from creating.
    const bool editando = _original.has_value();
    setWindowTitle(editando ? QStringLiteral("Editar Socio / Concesionario")
                            : QStringLiteral("Nuevo Socio / Concesionario"));
    setModal(true);
    setMaximumSize(680, 650);
    resize(640, 620);
    if (editando) {
        // Converting the lists to sets drops repeated ids. A new partner starts with both sets
        // empty.
        _categorias = QSet<QString>(_original->idsCategorias.begin(), _original->idsCategorias.end());
        _excluidos = QSet<QString>(_original->idsProductosExcluidos.begin(), _original->idsProductosExcluidos.end());
    }

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(20, 16, 20, 16);
    raiz->setSpacing(10);
    auto* cabeza = new QHBoxLayout;
    auto* textos = new QVBoxLayout;
    textos->addWidget(etiqueta(windowTitle(), 16, core::FontWeight::bold, Rol::textoPrincipal));
    textos->addWidget(etiqueta(QStringLiteral("Configura su comisión y productos para liquidar ventas con 1 clic."), 12,
                               core::FontWeight::regular, Rol::textoSecundario));
    cabeza->addLayout(textos, 1);
    auto* cerrar = boton(QStringLiteral("✕"), QStringLiteral("cerrarSocio"), theme::Estilo::botonDiscreto);
    cabeza->addWidget(cerrar, 0, Qt::AlignTop);
    raiz->addLayout(cabeza);

    auto* campos = new QGridLayout;
    campos->addWidget(
        etiqueta(QStringLiteral("Nombre del Socio o Puesto *"), 12, core::FontWeight::semiBold, Rol::textoPrincipal), 0,
        0);
    campos->addWidget(etiqueta(QStringLiteral("% Comisión *"), 12, core::FontWeight::semiBold, Rol::textoPrincipal), 0,
                      1);
    _nombre = campo(QStringLiteral("nombreSocio"), QStringLiteral("Ej. Hamburguesas / Antojitos Doña Lupe"),
                    editando ? _original->nombre : QString());
    // A new partner starts at 40; an existing one shows the saved share through
    // textoPorcentajeSocio.
    auto* porcentaje =
        campo<CampoMonto>(QStringLiteral("porcentajeSocio"), QStringLiteral("Ej. 40"),
                          editando ? textoPorcentajeSocio(_original->porcentajeComision) : QStringLiteral("40"),
                          nullptr, INT_MAX); // the share as saved, whole
    _porcentaje = porcentaje;
    auto* pctFila = new QHBoxLayout;
    pctFila->addWidget(_porcentaje, 1);
    pctFila->addWidget(etiqueta(QStringLiteral("%"), 13, core::FontWeight::semiBold, Rol::textoSecundario));
    campos->addWidget(_nombre, 1, 0);
    campos->addLayout(pctFila, 1, 1);
    _errorNombre = error(QStringLiteral("errorNombre"));
    _errorPorcentaje = error(QStringLiteral("errorPorcentaje"));
    campos->addWidget(_errorNombre, 2, 0);
    campos->addWidget(_errorPorcentaje, 2, 1);
    // Spare width is split 3 to 1, so the name gets three quarters of it.
    campos->setColumnStretch(0, 3);
    campos->setColumnStretch(1, 1);
    raiz->addLayout(campos);
    raiz->addWidget(etiqueta(QStringLiteral("Teléfono / WhatsApp (Opcional)"), 12, core::FontWeight::semiBold,
                             Rol::textoPrincipal));
    // A missing phone becomes an empty field, and construir turns an empty field back into no
    // phone, so an untouched form does not change it.
    _telefono = campo(QStringLiteral("telefonoSocio"), QStringLiteral("Para compartir reporte por WhatsApp"),
                      editando ? _original->telefono.value_or(QString()) : QString());
    _telefono->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    raiz->addWidget(_telefono);

    raiz->addWidget(etiqueta(QStringLiteral("Categorías y Excepciones de Productos"), 13, core::FontWeight::bold,
                             Rol::textoPrincipal));
    _selector = new SelectorFiltroProductosWidget;
    // 640 is the dialog's maximum width of 680 less the two side margins of 20.
    _selector->setMaximumWidth(640);
    _selector->setCatalogo(std::move(categorias), std::move(productos));
    _selector->setSeleccion(_categorias, _excluidos);
    raiz->addWidget(_selector, 1);
    // Connected after the first setSeleccion, so filling the selector does not run these handlers.
    // Each one stores its own set and then sends both back, which keeps the selector showing
    // exactly what construir will save.
    connect(_selector, &SelectorFiltroProductosWidget::categoriasChanged, this, [this](const QSet<QString>& s) {
        _categorias = s;
        _selector->setSeleccion(_categorias, _excluidos);
    });
    connect(_selector, &SelectorFiltroProductosWidget::excluidosChanged, this, [this](const QSet<QString>& s) {
        _excluidos = s;
        _selector->setSeleccion(_categorias, _excluidos);
    });

    auto* botones = new QHBoxLayout;
    // _eliminar exists only when editing and stays null otherwise; code that touches it has to
    // check.
    if (editando) {
        _eliminar = boton(QStringLiteral("Eliminar"), QStringLiteral("eliminarSocio"), theme::Estilo::botonPeligro);
        botones->addWidget(_eliminar);
        connect(_eliminar, &QPushButton::clicked, this, [this] { confirmarEliminar(); });
    }
    botones->addStretch();
    _cancelar = boton(QStringLiteral("Cancelar"), QStringLiteral("cancelarSocio"), theme::Estilo::botonSecundario);
    _guardar = boton(editando ? QStringLiteral("Actualizar Socio") : QStringLiteral("Crear Socio"),
                     QStringLiteral("guardarSocio"), theme::Estilo::botonPrimario);
    botones->addWidget(_cancelar);
    botones->addWidget(_guardar);
    raiz->addLayout(botones);
    // Rejecting leaves _guardado empty, so the caller's listo receives none.
    connect(cerrar, &QPushButton::clicked, this, &QDialog::reject);
    connect(_cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(_guardar, &QPushButton::clicked, this, [this] { guardar(); });
}

// Builds a whole record, not a set of changes. Whatever the form does not show (id, active flag,
// additional products, creation date) must be copied from _original, or an update would send it
// blank. A new field in SocioNegocio that the form does not edit needs the same treatment.
domain::SocioNegocio SocioFormDialog::construir(double porcentaje) const {
    domain::SocioNegocio s;
    // An empty id marks a new partner; guardar relies on it to decide where the saved record comes
    // from.
    s.idSocio = _original ? _original->idSocio : QString();
    s.idNegocio = _idNegocio;
    s.nombre = _nombre->text().trimmed();
    s.porcentajeComision = porcentaje;
    const QString tel = _telefono->text().trimmed();
    s.telefono = tel.isEmpty() ? std::nullopt : std::optional<QString>(tel);
    s.activo = _original ? _original->activo : true;
    s.idsCategorias = QStringList(_categorias.begin(), _categorias.end());
    // QSet has no fixed order, so sorting makes the same selection always produce the same list.
    s.idsCategorias.sort();
    s.idsProductosExcluidos = QStringList(_excluidos.begin(), _excluidos.end());
    s.idsProductosExcluidos.sort();
    s.idsProductosAdicionales = _original ? _original->idsProductosAdicionales : QStringList();
    s.creadoEn = _original ? _original->creadoEn : std::nullopt;
    return s;
}

void SocioFormDialog::setOcupado(bool ocupado) {
    // _eliminar is null while creating. The ✕ button is not in this list, so the dialog can be
    // closed while an answer is pending, one reason the callbacks check that it still exists.
    for (auto* b : {_eliminar, _cancelar, _guardar}) {
        if (b != nullptr) {
            b->setEnabled(!ocupado);
        }
    }
    _guardar->setText(ocupado ? QStringLiteral("Guardando…")
                              : (_original ? QStringLiteral("Actualizar Socio") : QStringLiteral("Crear Socio")));
}

// Nothing is sent unless both fields pass. On failure the dialog stays open with the typed values,
// ready for another try.
void SocioFormDialog::guardar() {
    const auto v = validarSocio(_nombre->text(), _porcentaje->text());
    mostrar(_errorNombre, v.errorNombre);
    mostrar(_errorPorcentaje, v.errorPorcentaje);
    if (!v.valida() || !_socios) {
        return;
    }
    const domain::SocioNegocio socio = construir(v.porcentaje);
    // Set before the call, so that even an answer given at once finds the busy state on and can
    // turn it off.
    setOcupado(true);
    QPointer<SocioFormDialog> yo(this);
    // The callback keeps its own copy of socio, since the local one is gone by the time a late
    // answer arrives.
    _socios->guardarSocio(socio, [yo, socio](bool ok) {
        if (!yo) {
            return;
        }
        yo->setOcupado(false);
        if (!ok) {
            SnackBar::show(yo, yo->_socios->error().value_or(QStringLiteral("Error al guardar socio")),
                           SnackBar::Kind::error);
            return;
        }
        // A new partner was sent without an id, so the provider's saved record is taken instead;
        // for an update, the record just sent is the result. This has to come before accept(),
        // which triggers the handler in show() that reads it.
        yo->_guardado = socio.idSocio.isEmpty() ? yo->_socios->socioGuardado() : std::optional(socio);
        yo->accept();
    });
}

void SocioFormDialog::confirmarEliminar() {
    if (!_original || !_socios) {
        return;
    }
    // On the heap and opened without blocking, so this method returns before the user answers; the
    // box deletes itself on closing.
    auto* caja = new QMessageBox(QMessageBox::NoIcon, QStringLiteral("¿Eliminar socio?"),
                                 QStringLiteral("Se eliminará a \"") + _original->nombre +
                                     QStringLiteral("\". Las ventas pasadas no se afectarán."),
                                 QMessageBox::NoButton, this);
    caja->setObjectName(QStringLiteral("confirmarEliminarSocio"));
    auto* no = caja->addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
    auto* si = caja->addButton(QStringLiteral("Eliminar"), QMessageBox::AcceptRole);
    theme::aplicarEstilo(no, theme::Estilo::botonSecundario);
    theme::aplicarEstilo(si, theme::Estilo::botonPeligro);
    caja->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<SocioFormDialog> yo(this);
    // Any button other than "Eliminar" ends here with nothing changed.
    connect(caja, &QMessageBox::buttonClicked, this, [yo, si](QAbstractButton* pulsado) {
        if (!yo || pulsado != si) {
            return;
        }
        yo->setOcupado(true);
        yo->_socios->eliminarSocio(yo->_original->idSocio, [yo](bool ok) {
            if (!yo) {
                return;
            }
            yo->setOcupado(false);
            if (ok) {
                // The dialog finishes as accepted but with no partner, so listo gets the same
                // empty value as after a cancel.
                yo->_guardado.reset();
                yo->accept();
            }
        });
    });
    caja->open();
}

// The dialog deletes itself once closed, so the returned pointer must not be kept beyond that. It
// opens without blocking; the outcome arrives only through listo.
SocioFormDialog* SocioFormDialog::show(QWidget* contexto, std::shared_ptr<SociosProvider> socios,
                                       const QString& idNegocio, const std::optional<domain::SocioNegocio>& socio,
                                       std::vector<domain::Categoria> categorias,
                                       std::vector<domain::Producto> productos,
                                       std::function<void(std::optional<domain::SocioNegocio>)> listo) {
    auto* d = new SocioFormDialog(std::move(socios), idNegocio, socio, std::move(categorias), std::move(productos),
                                  contexto != nullptr ? contexto->window() : nullptr);
    d->setAttribute(Qt::WA_DeleteOnClose);
    // finished covers accepting and rejecting alike, so listo runs once for either. Deletion on
    // close is deferred to the event loop, so d can still be read here.
    QObject::connect(d, &QDialog::finished, d, [d, listo = std::move(listo)](int) {
        if (listo) {
            listo(d->guardado());
        }
    });
    d->open();
    return d;
}

} // namespace korvel::ui
