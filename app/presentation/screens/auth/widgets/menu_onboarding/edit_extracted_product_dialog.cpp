#include "app/presentation/screens/auth/widgets/menu_onboarding/edit_extracted_product_dialog.h"

#include "app/core/theme/theme_sheet.h"
#include "app/presentation/screens/auth/widgets/menu_onboarding/menu_onboarding_piezas.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace korvel::ui {

using namespace menu_onboarding;
using theme::Rol;

namespace {

QLabel* cajaVacia(const QString& texto) {
    auto* l = etiqueta(texto, 13, Rol::textoSecundario);
    l->setStyleSheet(theme::hoja("color: @textoSecundario; background: @superficieApagada; border-radius: 10px; "
                                 "padding: 12px; font-size: 13px;"));
    return l;
}

QLabel* tituloSeccion(const QString& texto) {
    return etiqueta(texto, 15, Rol::tinta, 800);
}

} // namespace

EditExtractedProductDialog*
EditExtractedProductDialog::show(QWidget* contexto, const domain::ProductoExtraido& producto,
                                 std::function<void(std::optional<domain::ProductoExtraido>)> alCerrar) {
    auto* d = new EditExtractedProductDialog(producto, contexto);
    d->setAttribute(Qt::WA_DeleteOnClose);
    connect(d, &QDialog::finished, d, [d, alCerrar = std::move(alCerrar)](int r) {
        alCerrar(r == QDialog::Accepted ? d->resultado() : std::nullopt);
    });
    d->open();
    d->_nameCtrl->setFocus();
    return d;
}

EditExtractedProductDialog::EditExtractedProductDialog(const domain::ProductoExtraido& producto, QWidget* parent)
    : QDialog(parent, Qt::Popup | Qt::FramelessWindowHint), _precioOriginal(producto.precioBase) {
    setObjectName(QStringLiteral("EditExtractedProductDialog"));
    setStyleSheet(theme::hoja("QDialog#EditExtractedProductDialog { background: @superficie; border: 1px solid "
                              "@borde; border-radius: 16px; }"));
    for (const domain::VarianteExtraida& v : producto.variantes) {
        _variantes.push_back(std::make_shared<Precio>(Precio{v.nombre, v.precio, textoPrecioCampo(v.precio)}));
    }
    for (const domain::GrupoModificadoresExtraido& g : producto.modificadores) {
        auto grupo = std::make_shared<Grupo>();
        grupo->valores = g;
        grupo->valores.opciones.clear();
        for (const domain::OpcionModificadorExtraida& o : g.opciones) {
            grupo->opciones.push_back(
                std::make_shared<Precio>(Precio{o.nombre, o.precioExtra, textoPrecioCampo(o.precioExtra)}));
        }
        _modificadores.push_back(grupo);
    }
    const QWidget* ventana = parent != nullptr ? parent->window() : nullptr;
    const int alto =
        ventana != nullptr ? ventana->height() : QGuiApplication::primaryScreen()->availableSize().height();
    setFixedWidth(std::min(560, ventana != nullptr ? ventana->width() - 16 : 560));
    setFixedHeight(std::clamp(static_cast<int>(alto * 0.85), 360, 680));

    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(_buildHeader(producto.nombre));
    auto* desplazable = new QScrollArea;
    desplazable->setWidgetResizable(true);
    desplazable->setFrameShape(QFrame::NoFrame);
    auto* cuerpo = new QWidget;
    cuerpo->setObjectName(QStringLiteral("cuerpoProducto"));
    auto* secciones = new QVBoxLayout(cuerpo);
    secciones->setContentsMargins(20, 8, 20, 16);
    secciones->setSpacing(22);
    secciones->addWidget(_buildBasicInfoSection(producto));
    secciones->addWidget(_buildVariantsSection());
    secciones->addWidget(_buildModifiersSection());
    secciones->addStretch();
    desplazable->setWidget(cuerpo);
    col->addWidget(desplazable, 1);
    col->addWidget(_buildFooter());
    if (ventana != nullptr) {
        move(ventana->mapToGlobal(ventana->rect().center()) - QPoint(width() / 2, height() / 2));
    }
}

QWidget* EditExtractedProductDialog::_buildHeader(const QString& nombreOriginal) {
    auto* cabecera = new QWidget;
    auto* fila = new QHBoxLayout(cabecera);
    fila->setContentsMargins(20, 16, 16, 8);
    auto* titulos = new QVBoxLayout;
    titulos->setSpacing(4);
    titulos->addWidget(chipEtiqueta(QStringLiteral("EDITAR PRODUCTO")));
    auto* nombre = etiqueta(QString(), 18, Rol::tinta, 800);
    nombre->setObjectName(QStringLiteral("tituloProducto"));
    nombre->setWordWrap(false);
    nombre->setText(nombre->fontMetrics().elidedText(nombreOriginal, Qt::ElideRight, 440));
    titulos->addWidget(nombre);
    fila->addLayout(titulos, 1);
    auto* cerrar = botonIcono(core::MaterialIcon("close"), QStringLiteral("Cerrar"), Rol::textoSecundario);
    cerrar->setObjectName(QStringLiteral("cerrar"));
    connect(cerrar, &QPushButton::clicked, this, &QDialog::reject);
    fila->addWidget(cerrar, 0, Qt::AlignTop);
    return cabecera;
}

QWidget* EditExtractedProductDialog::_buildBasicInfoSection(const domain::ProductoExtraido& producto) {
    auto* seccion = new QWidget;
    auto* col = new QVBoxLayout(seccion);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(6);
    col->addWidget(etiqueta(QStringLiteral("Nombre del producto"), 13, Rol::textoFuerte, 700));
    _nameCtrl = campo(QStringLiteral("Ej. Boneless, Hamburguesa clásica..."), QStringLiteral("nombreProducto"));
    _nameCtrl->setText(producto.nombre);
    col->addWidget(_nameCtrl);
    _errorNombre = etiqueta(QString(), 12, Rol::peligro, 600);
    _errorNombre->setObjectName(QStringLiteral("errorNombre"));
    _errorNombre->hide();
    col->addWidget(_errorNombre);
    connect(_nameCtrl, &QLineEdit::textEdited, this, [this] {
        if (!_errorNombre->isHidden()) {
            _errorNombre->hide();
        }
    });
    col->addWidget(etiqueta(QStringLiteral("Descripción (opcional)"), 13, Rol::textoFuerte, 700));
    _descCtrl = new QPlainTextEdit(producto.descripcion.value_or(QString()));
    _descCtrl->setObjectName(QStringLiteral("descripcionProducto"));
    _descCtrl->setPlaceholderText(QStringLiteral("Ingredientes o detalle breve del producto"));
    _descCtrl->setTabChangesFocus(true);
    _descCtrl->setFixedHeight(_descCtrl->fontMetrics().lineSpacing() * 2 + 18);
    col->addWidget(_descCtrl);
    col->addWidget(etiqueta(QStringLiteral("Precio base"), 13, Rol::textoFuerte, 700));
    _priceCtrl = campoMonto(QStringLiteral("0.00"), QStringLiteral("precioBase"));
    _priceCtrl->setText(textoPrecioCampo(producto.precioBase));
    col->addWidget(menu_onboarding::campoPrecio(_priceCtrl, QStringLiteral("$ "), 180));
    return seccion;
}

QWidget* EditExtractedProductDialog::_filaPrecio(const std::shared_ptr<Precio>& item, const QString& hintNombre,
                                                 const QString& prefijo, int anchoPrecio,
                                                 const QString& tooltipEliminar, std::function<void()> eliminar) {
    auto* fila = new QWidget;
    auto* capa = new QHBoxLayout(fila);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(8);
    auto* nombre = campo(hintNombre, QStringLiteral("nombreFila"));
    nombre->setText(item->nombre);
    connect(nombre, &QLineEdit::textEdited, fila, [item](const QString& t) { item->nombre = t; });
    capa->addWidget(nombre, 1);
    auto* precio = campoMonto(QStringLiteral("0.00"), QStringLiteral("precioFila"));
    precio->setText(item->texto);
    connect(precio, &QLineEdit::textEdited, fila, [item](const QString& t) {
        item->texto = t;
        item->precio = leerPrecio(t).value_or(0.0);
    });
    capa->addWidget(menu_onboarding::campoPrecio(precio, prefijo, anchoPrecio));
    auto* quitar = botonIcono(core::MaterialIcon("delete_outline"), tooltipEliminar, Rol::peligro);
    quitar->setObjectName(QStringLiteral("eliminarFila"));
    connect(quitar, &QPushButton::clicked, this, std::move(eliminar), Qt::QueuedConnection);
    capa->addWidget(quitar);
    return fila;
}

QWidget* EditExtractedProductDialog::_buildVariantsSection() {
    auto* seccion = new QWidget;
    seccion->setObjectName(QStringLiteral("seccionVariantes"));
    auto* col = new QVBoxLayout(seccion);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(8);
    auto* titulo = new QHBoxLayout;
    titulo->addWidget(tituloSeccion(QStringLiteral("Variantes / Tamaños")), 1);
    auto* agregar = botonAgregar(QStringLiteral("Agregar"), QStringLiteral("agregarVariante"));
    connect(agregar, &QPushButton::clicked, this, [this] {
        const double precio = leerPrecio(_priceCtrl->text().trimmed()).value_or(_precioOriginal);
        _variantes.push_back(
            std::make_shared<Precio>(Precio{QStringLiteral("Nueva variante"), precio, textoPrecioCampo(precio)}));
        _rellenarVariantes();
    });
    titulo->addWidget(agregar);
    col->addLayout(titulo);
    _filasVariantes = new QVBoxLayout;
    _filasVariantes->setSpacing(8);
    col->addLayout(_filasVariantes);
    _rellenarVariantes();
    return seccion;
}

void EditExtractedProductDialog::_rellenarVariantes() {
    vaciarCapa(_filasVariantes);
    if (_variantes.empty()) {
        _filasVariantes->addWidget(cajaVacia(QStringLiteral("Sin variantes configuradas. Se cobrará el precio base.")));
        return;
    }
    for (const auto& variante : _variantes) {
        _filasVariantes->addWidget(_filaPrecio(variante, QStringLiteral("Nombre variante"), QStringLiteral("$ "), 108,
                                               QStringLiteral("Eliminar variante"), [this, variante] {
                                                   std::erase(_variantes, variante);
                                                   _rellenarVariantes();
                                               }));
    }
}

QWidget* EditExtractedProductDialog::_buildModifiersSection() {
    auto* seccion = new QWidget;
    seccion->setObjectName(QStringLiteral("seccionGrupos"));
    auto* col = new QVBoxLayout(seccion);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(8);
    auto* titulo = new QHBoxLayout;
    titulo->addWidget(tituloSeccion(QStringLiteral("Grupos de Modificadores")), 1);
    auto* agregar = botonAgregar(QStringLiteral("Agregar grupo"), QStringLiteral("agregarGrupo"));
    connect(agregar, &QPushButton::clicked, this, [this] {
        auto grupo = std::make_shared<Grupo>();
        grupo->valores.nombreGrupo = QStringLiteral("Nuevo grupo");
        _modificadores.push_back(grupo);
        _rellenarGrupos();
    });
    titulo->addWidget(agregar);
    col->addLayout(titulo);
    _filasGrupos = new QVBoxLayout;
    _filasGrupos->setSpacing(10);
    col->addLayout(_filasGrupos);
    _rellenarGrupos();
    return seccion;
}

void EditExtractedProductDialog::_rellenarGrupos() {
    vaciarCapa(_filasGrupos);
    if (_modificadores.empty()) {
        _filasGrupos->addWidget(cajaVacia(QStringLiteral("Este producto no tiene grupos de modificadores.")));
        return;
    }
    for (const auto& grupo : _modificadores) {
        auto* tarjeta = new QWidget;
        tarjeta->setObjectName(QStringLiteral("tarjetaGrupo"));
        tarjeta->setAttribute(Qt::WA_StyledBackground, true);
        tarjeta->setStyleSheet(theme::hoja("#tarjetaGrupo { background: @superficieTenue; border: 1px solid @borde; "
                                           "border-radius: 12px; }"));
        auto* col = new QVBoxLayout(tarjeta);
        col->setContentsMargins(12, 10, 12, 10);
        col->setSpacing(8);
        auto* cabeza = new QHBoxLayout;
        auto* nombre = campo(QStringLiteral("Nombre del grupo (ej. Salsas)"), QStringLiteral("nombreGrupo"));
        nombre->setText(grupo->valores.nombreGrupo);
        connect(nombre, &QLineEdit::textEdited, tarjeta, [grupo](const QString& t) { grupo->valores.nombreGrupo = t; });
        cabeza->addWidget(nombre, 1);
        auto* quitar = botonIcono(core::MaterialIcon("delete_outline"), QStringLiteral("Eliminar grupo"), Rol::peligro);
        quitar->setObjectName(QStringLiteral("eliminarGrupo"));
        connect(
            quitar, &QPushButton::clicked, this,
            [this, grupo] {
                std::erase(_modificadores, grupo);
                _rellenarGrupos();
            },
            Qt::QueuedConnection);
        cabeza->addWidget(quitar);
        col->addLayout(cabeza);
        auto* lineaOpciones = new QHBoxLayout;
        lineaOpciones->addWidget(etiqueta(QStringLiteral("Opciones del grupo"), 12, Rol::textoMedio, 700), 1);
        auto* opcion = botonTexto(QStringLiteral("Opción"), QStringLiteral("agregarOpcion"));
        opcion->setIcon(core::MaterialIcon("add").icon(16, theme::color(Rol::primario)));
        connect(
            opcion, &QPushButton::clicked, this,
            [this, grupo] {
                auto opciones = grupo->opciones;
                opciones.push_back(
                    std::make_shared<Precio>(Precio{QStringLiteral("Nueva opción"), 0.0, QStringLiteral("0.0")}));
                grupo->opciones = std::move(opciones);
                _rellenarGrupos();
            },
            Qt::QueuedConnection);
        lineaOpciones->addWidget(opcion);
        col->addLayout(lineaOpciones);
        if (grupo->opciones.empty()) {
            col->addWidget(
                etiqueta(QStringLiteral("Agrega al menos una opción para este grupo."), 12, Rol::avisoTexto));
        }
        for (const auto& item : grupo->opciones) {
            col->addWidget(_filaPrecio(item, QStringLiteral("Nombre de opción"), QStringLiteral("+$ "), 102,
                                       QStringLiteral("Eliminar opción"), [this, grupo, item] {
                                           auto opciones = grupo->opciones;
                                           std::erase(opciones, item);
                                           grupo->opciones = std::move(opciones);
                                           _rellenarGrupos();
                                       }));
        }
        _filasGrupos->addWidget(tarjeta);
    }
}

QWidget* EditExtractedProductDialog::_buildFooter() {
    auto* pie = new QWidget;
    pie->setObjectName(QStringLiteral("pieProducto"));
    auto* fila = new QHBoxLayout(pie);
    fila->setContentsMargins(20, 10, 20, 14);
    fila->addStretch();
    auto* cancelar = botonTexto(QStringLiteral("Cancelar"), QStringLiteral("cancelar"));
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    fila->addWidget(cancelar);
    _guardarBtn = botonPrincipal(QStringLiteral("Guardar cambios"), QStringLiteral("guardarCambios"));
    _guardarBtn->setMinimumHeight(40);
    connect(_guardarBtn, &QPushButton::clicked, this, &EditExtractedProductDialog::_guardar);
    fila->addWidget(_guardarBtn);
    return pie;
}

void EditExtractedProductDialog::_guardar() {
    const QString nombre = _nameCtrl->text().trimmed();
    if (nombre.isEmpty()) {
        _errorNombre->setText(QStringLiteral("El nombre del producto es obligatorio."));
        _errorNombre->show();
        return;
    }
    domain::ProductoExtraido producto;
    producto.nombre = nombre;
    producto.precioBase = leerPrecio(_priceCtrl->text().trimmed()).value_or(_precioOriginal);
    if (const QString descripcion = _descCtrl->toPlainText().trimmed(); !descripcion.isEmpty()) {
        producto.descripcion = descripcion;
    }
    for (const auto& v : _variantes) {
        producto.variantes.push_back({v->nombre, v->precio});
    }
    for (const auto& g : _modificadores) {
        domain::GrupoModificadoresExtraido grupo = g->valores;
        for (const auto& o : g->opciones) {
            grupo.opciones.push_back({o->nombre, o->precio});
        }
        producto.modificadores.push_back(std::move(grupo));
    }
    _resultado = std::move(producto);
    accept();
}

} // namespace korvel::ui
