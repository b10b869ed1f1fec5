/*
 * Runs the sheet in which a category is created or edited. Edits live in the plain value _estado,
 * except for a newly picked picture, which stays a local file path in _imagenElegida until the
 * save; actualizar() repaints the controls from both. guardar() checks the name and uploads the
 * picked picture if there is one, then continuarGuardado() may ask about inactive products before
 * it sends the category to the catalogue and closes the sheet with it. _subiendo and _guardando
 * together form ocupado(), which keeps a second save from starting; failures end in terminar(),
 * which clears both flags and leaves the edits in place.
 */
#include "app/presentation/screens/catalogo/widgets/categoria_sheet.h"

#include "app/core/constants/modalidades_catalogo.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/screens/catalogo/widgets/campo_formulario.h"
#include "app/presentation/screens/catalogo/widgets/fila_interruptor.h"
#include "app/presentation/screens/mesas/hoja_opciones.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/dialogs/confirmacion_accion.h"
#include "app/presentation/widgets/korvel_cached_image.h"
#include "app/presentation/widgets/snack_bar.h"
#include "app/presentation/widgets/toggle_switch.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>

#include <algorithm>

namespace korvel::ui {

// An existing category keeps its stored kind, even where it differs from the default of its
// modality. A new one takes the kind from the default of its starting modality, "general", so the
// initial value of `tipo` is replaced here.
CategoriaSheetEstado CategoriaSheetEstado::desde(const std::optional<domain::Categoria>& existente) {
    CategoriaSheetEstado e;
    if (existente) {
        e.nombre = existente->nombre;
        e.imagenUrl = existente->imagenUrl;
        e.activo = existente->activo;
        e.modalidad = existente->modalidadServicio;
        e.tipo = existente->tipoProducto;
    } else {
        e.tipo = core::ModalidadesCatalogo::fromId(e.modalidad).tipoPorDefecto;
    }
    return e;
}

// The rule works in one direction. A modality whose default is "servicio" moves the kind from
// "fisico" to "servicio", but choosing another modality afterwards leaves "servicio" in place
// until a kind button is pressed.
void CategoriaSheetEstado::elegirModalidad(const QString& id) {
    modalidad = id;
    if (core::ModalidadesCatalogo::fromId(id).tipoPorDefecto == QStringLiteral("servicio")) {
        tipo = QStringLiteral("servicio");
    }
}

// Builds the value to store without touching the state, so it can be called again after a failed
// save. `idNuevo` is ignored when `existente` is given.
domain::Categoria CategoriaSheetEstado::construir(const QString& idNegocio,
                                                  const std::optional<domain::Categoria>& existente,
                                                  const QString& idNuevo) const {
    domain::Categoria c;
    if (existente) {
        // Starting from a full copy is what carries over the fields this sheet does not edit; only
        // the assignments below replace anything. A field added to the category later survives an
        // edit without a change here.
        c = *existente;
    } else {
        c.idCategoria = idNuevo;
    }
    c.idNegocio = idNegocio;
    // The trimmed name is stored, which matches the check in guardar(): "  Postres " passes and is
    // saved as "Postres".
    c.nombre = nombre.trimmed();
    c.imagenUrl = imagenUrl;
    c.activo = activo;
    // Three cases: an inactive category gets false, whatever was stored; an active new one gets
    // true; an active existing one keeps its stored value. So switching a category on does not
    // publish it if its stored flag is false.
    c.publicadoB2c = activo && (existente ? existente->publicadoB2c : true);
    c.tipoProducto = tipo;
    c.modalidadServicio = modalidad;
    return c;
}

// A plain pass over the list given: products of other categories and active ones are skipped, and
// an empty list gives 0. continuarGuardado() uses the number to decide whether to ask, and shows
// it in the question.
int productosInactivosDe(const std::vector<domain::Producto>& productos, const QString& idCategoria) {
    return static_cast<int>(std::count_if(productos.begin(), productos.end(), [&](const domain::Producto& p) {
        return p.idCategoria == idCategoria && !p.activo;
    }));
}

// The returned sheet is for reaching its controls while it is open; the outcome arrives later
// through `listo`, which may be empty.
CategoriaSheet* CategoriaSheet::show(QWidget* contexto, const ProductoFormServicios& servicios,
                                     const QString& idNegocio, const std::optional<domain::Categoria>& existente,
                                     Listo listo) {
    auto* hoja = new CategoriaSheet(servicios, idNegocio, existente);
    BottomSheet::Options o;
    o.maxWidth = 560;
    o.maxHeightFactor = 1.0;
    BottomSheet::show(contexto, hoja, o, [listo = std::move(listo)](const QVariant& resultado) {
        if (!listo) {
            return;
        }
        // continuarGuardado() finishes the sheet with a category inside the QVariant. A result
        // that cannot be read as one, such as an empty QVariant, is passed on as none, so the
        // caller can tell a save from a dismissal. The conversion depends on the metatype declared
        // at the end of the header.
        listo(resultado.canConvert<domain::Categoria>() ? std::optional(resultado.value<domain::Categoria>())
                                                        : std::nullopt);
    });
    return hoja;
}

// _estado is read from the member _existente, because the parameter has already been moved from.
// This relies on _existente being declared before _estado in the class, since members are
// initialised in declaration order.
CategoriaSheet::CategoriaSheet(ProductoFormServicios servicios, QString idNegocio,
                               std::optional<domain::Categoria> existente, QWidget* parent)
    : QWidget(parent), _servicios(std::move(servicios)), _idNegocio(std::move(idNegocio)),
      _existente(std::move(existente)), _estado(CategoriaSheetEstado::desde(_existente)) {
    setObjectName(QStringLiteral("CategoriaSheet"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(20, 8, 20, 20);
    v->setSpacing(12);

    auto* cabeza = new QHBoxLayout;
    auto* cerrar = new QToolButton;
    cerrar->setObjectName(QStringLiteral("cerrarCategoria"));
    cerrar->setToolTip(QStringLiteral("Cerrar"));
    cerrar->setFixedSize(40, 40);
    cerrar->setIcon(core::MaterialIcon("close").icon(22, theme::color(theme::Rol::textoMedio)));
    cerrar->setStyleSheet(theme::hoja("QToolButton { background: @superficieApagada; border: none; border-radius: "
                                      "20px; }"));
    connect(cerrar, &QToolButton::clicked, this, [this] {
        // Without a BottomSheet around the widget there is nothing to finish, and the click does
        // nothing.
        if (auto* hoja = BottomSheet::of(this)) {
            hoja->finish();
        }
    });
    cabeza->addWidget(cerrar);
    _titulo = new QLabel(_existente ? QStringLiteral("Editar Categoría") : QStringLiteral("Nueva Categoría"));
    _titulo->setFont(core::AppFonts::font(18, core::FontWeight::bold));
    _titulo->setStyleSheet(theme::hoja("color: @textoPrincipal;"));
    cabeza->addWidget(_titulo, 1);
    _ocupado = new QLabel(QStringLiteral("…"));
    _ocupado->setStyleSheet(theme::hoja("color: @textoSecundario;"));
    cabeza->addWidget(_ocupado);
    v->addLayout(cabeza);

    _vista = new QPushButton;
    _vista->setObjectName(QStringLiteral("vistaImagenCategoria"));
    _vista->setFixedHeight(150);
    _vista->setCursor(Qt::PointingHandCursor);
    _vista->setIconSize(QSize(28, 28));
    _vista->setStyleSheet(theme::hoja("QPushButton#vistaImagenCategoria { background: @superficieTenue; border: 1px "
                                      "solid @borde; border-radius: 16px; color: @textoSecundario; font-weight: "
                                      "600; }"));
    // The picture button is not disabled during a save, so the check has to be made here:
    // otherwise the picture could change while the previous one is being uploaded.
    connect(_vista, &QPushButton::clicked, this, [this] {
        if (!ocupado()) {
            mostrarOpcionesImagen();
        }
    });
    v->addWidget(_vista);

    _nombre = new CampoFormulario(QStringLiteral("campoNombreCategoria"), QStringLiteral("Nombre de la categoría"),
                                  QStringLiteral("Ej. Entradas, Postres, Bebidas"));
    _nombre->mostrarTexto(_estado.nombre);
    _nombre->alEditar([this](const QString& t) {
        // Each word starts in capitals, as typed on a phone keyboard.
        QString cap = t;
        // Only a lower-case letter at the start or after a space changes: in "bebidas frías"
        // positions 0 and 8 become capitals, giving "Bebidas Frías". The other letters stay as
        // typed, so "BBQ" is kept.
        for (int i = 0; i < cap.size(); ++i) {
            if ((i == 0 || cap.at(i - 1).isSpace()) && cap.at(i).isLower()) {
                cap[i] = cap.at(i).toUpper();
            }
        }
        if (cap != t) {
            // setText() moves the cursor to the end, which would make typing in the middle of a
            // name impossible. Each letter is replaced by a single one, so the text keeps its
            // length and the old position is still right.
            const int cursor = _nombre->linea()->cursorPosition();
            _nombre->linea()->setText(cap);
            _nombre->linea()->setCursorPosition(cursor);
        }
        // The state takes the capitalised text, not the typed one, so what is saved equals what
        // the field shows.
        _estado.nombre = cap;
    });
    v->addWidget(_nombre);

    const auto titulo = [](const QString& t, const QString& ayuda) {
        auto* caja = new QVBoxLayout;
        caja->setSpacing(2);
        auto* l = new QLabel(t);
        l->setFont(core::AppFonts::font(14, core::FontWeight::semiBold));
        l->setStyleSheet(theme::hoja("color: @textoPrincipal;"));
        caja->addWidget(l);
        auto* a = new QLabel(ayuda);
        a->setWordWrap(true);
        a->setFont(core::AppFonts::font(12));
        a->setStyleSheet(theme::hoja("color: @textoSecundario;"));
        caja->addWidget(a);
        return caja;
    };
    const auto boton = [](const QString& nombre, const QString& texto) {
        auto* b = new QPushButton(texto);
        b->setObjectName(nombre);
        // A checkable button toggles itself when clicked, and no button group makes these
        // exclusive. The click handlers therefore call actualizar(), which sets every button from
        // the state; without it, pressing the chosen button again would leave none marked.
        b->setCheckable(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setMinimumHeight(40);
        b->setStyleSheet(theme::hoja("QPushButton { background: @superficie; color: @textoMedio; border: 1px solid "
                                     "@borde; border-radius: 10px; font-weight: 600; padding: 0 12px; } "
                                     "QPushButton:checked { background: @primarioFondo; color: @primario; border: "
                                     "1px solid @primarioBorde; }"));
        return b;
    };
    v->addLayout(titulo(QStringLiteral("¿Qué contiene esta categoría?"),
                        QStringLiteral("Los ítems que agregues aquí heredarán este tipo automáticamente.")));
    auto* tipos = new QHBoxLayout;
    for (const auto& [valor, texto] : {std::pair{QStringLiteral("fisico"), QStringLiteral("Productos")},
                                       std::pair{QStringLiteral("servicio"), QStringLiteral("Servicios / Citas")}}) {
        auto* b = boton(QStringLiteral("tipoCategoria_") + valor, texto);
        // This property ties the button to its value: actualizar() and botonTipo() compare it with
        // the kind in the state. The chips below use the same property for their modality id.
        b->setProperty("valor", valor);
        connect(b, &QPushButton::clicked, this, [this, valor] {
            _estado.tipo = valor;
            actualizar();
        });
        tipos->addWidget(b);
        _tipos.push_back(b);
    }
    v->addLayout(tipos);
    v->addLayout(
        titulo(QStringLiteral("Modalidad operativa"),
               QStringLiteral("Activa flujos especializados (ej. captura de vehículos para autolavados o agenda).")));
    auto* chips = new QHBoxLayout;
    for (const auto& m : core::ModalidadesCatalogo::todas()) {
        auto* b = boton(QStringLiteral("modalidad_") + m.id, m.displayLabel());
        b->setProperty("valor", m.id);
        // The icon is looked up by the name in the modality's data; when the lookup gives none,
        // the chip shows its text alone.
        if (const auto icono = core::MaterialIcon::fromName(m.icon)) {
            b->setIcon(icono->icon(18, theme::color(theme::Rol::textoMedio)));
        }
        const QString id = m.id;
        connect(b, &QPushButton::clicked, this, [this, id] {
            // Goes through elegirModalidad() and not a plain assignment, because the kind may
            // change as well; the repaint that follows then updates the kind buttons too.
            _estado.elegirModalidad(id);
            actualizar();
        });
        chips->addWidget(b);
        _chips.push_back(b);
    }
    chips->addStretch(1);
    v->addLayout(chips);

    _activo = new FilaInterruptor(QStringLiteral("categoriaActiva"), QStringLiteral("Categoría Activa"),
                                  QStringLiteral("Visible en el menú para clientes"));
    // Switching on takes effect at once, while switching off needs a confirmation. The state stays
    // active until the owner confirms.
    connect(_activo->interruptor(), &ToggleSwitch::toggled, this, [this](bool valor) {
        if (valor) {
            _estado.activo = true;
            return;
        }
        // The switch has already moved when this runs, so it is put back to match the state. If
        // the owner cancels, nothing more has to be undone.
        _activo->mostrar(true);
        ConfirmacionAccion c;
        c.nombre = QStringLiteral("DialogoDesactivarCategoria");
        c.nombreNo = QStringLiteral("cancelarDesactivarCategoria");
        c.nombreSi = QStringLiteral("confirmarDesactivarCategoria");
        c.titulo = QStringLiteral("¿Desactivar categoría?");
        c.texto = QStringLiteral("Al desactivar esta categoría, se ocultarán del POS todos sus productos y se apagará "
                                 "automáticamente su venta a domicilio.");
        c.textoSi = QStringLiteral("Desactivar");
        c.colorSi = theme::color(theme::Rol::peligro);
        // The answer comes later, and the sheet may have been destroyed by then. QPointer turns
        // null in that case and the answer is dropped.
        QPointer<CategoriaSheet> yo(this);
        confirmarAccion(this, c, [yo] {
            if (yo) {
                yo->_estado.activo = false;
                yo->actualizar();
            }
        });
    });
    v->addWidget(_activo);

    _guardar = new QPushButton;
    _guardar->setObjectName(QStringLiteral("guardarCategoria"));
    _guardar->setMinimumHeight(48);
    _guardar->setMaximumWidth(400);
    _guardar->setCursor(Qt::PointingHandCursor);
    theme::aplicarEstilo(_guardar, theme::Estilo::botonPrimario);
    connect(_guardar, &QPushButton::clicked, this, &CategoriaSheet::guardar);
    v->addWidget(_guardar, 0, Qt::AlignHCenter);
    // Has to stay last: actualizar() uses the switch, the save button and the other controls
    // without checking them, and they all exist only from this point.
    actualizar();
}

// Gives nullptr for a kind that has no button.
QPushButton* CategoriaSheet::botonTipo(const QString& tipo) const {
    for (auto* b : _tipos) {
        if (b->property("valor").toString() == tipo) {
            return b;
        }
    }
    return nullptr;
}

// Gives nullptr for an id without a chip. Unlike actualizar(), it compares the id as given,
// without passing it through fromId().
QPushButton* CategoriaSheet::chipModalidad(const QString& id) const {
    for (auto* b : _chips) {
        if (b->property("valor").toString() == id) {
            return b;
        }
    }
    return nullptr;
}

// Brings the controls in line with the state and the two busy flags. It must be called after each
// change made in code; the name field is the exception, as it is filled once in the constructor
// and then follows the typing.
void CategoriaSheet::actualizar() {
    for (auto* b : _tipos) {
        b->setChecked(b->property("valor").toString() == _estado.tipo);
    }
    // The chip to mark is the one of the modality that fromId() resolves to, while
    // _estado.modalidad keeps its own text, so painting never alters what a save stores.
    const QString modalidad = core::ModalidadesCatalogo::fromId(_estado.modalidad).id;
    for (auto* b : _chips) {
        b->setChecked(b->property("valor").toString() == modalidad);
    }
    _activo->mostrar(_estado.activo);
    _ocupado->setVisible(ocupado());
    _guardar->setEnabled(!ocupado());
    // The order matters: during an upload both flags are true, and testing _guardando first would
    // hide the upload text.
    _guardar->setText(_subiendo    ? QStringLiteral("Subiendo imagen…")
                      : _guardando ? QStringLiteral("Guardando…")
                                   : QStringLiteral("Guardar Categoría"));
    // The preview: the picked file, else the stored picture, else the invitation.
    if (_imagenElegida) {
        const QPixmap foto(*_imagenElegida);
        _vista->setText({});
        // The box for the photo follows the sheet's width: 560 gives 500 by 140, while a width of
        // 80 or less falls back to 480 by 140. It is worked out at each repaint and not when the
        // sheet is resized.
        _vista->setIconSize(QSize(width() > 80 ? width() - 60 : 480, 140));
        // The photo is fitted whole inside the box and not cropped: one of 1000 by 500 in a box of
        // 500 by 140 becomes 280 by 140.
        _vista->setIcon(QIcon(foto.scaled(_vista->iconSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    } else {
        // The size is set back because the branch above enlarges it; this matters after a picked
        // picture is removed or uploaded. A stored picture is announced by the text only, with the
        // same icon as when there is none.
        _vista->setIconSize(QSize(28, 28));
        _vista->setIcon(core::MaterialIcon("image").icon(28, theme::color(theme::Rol::textoTenue)));
        _vista->setText(_estado.imagenUrl ? QStringLiteral("  Imagen guardada · toca para cambiarla")
                                          : QStringLiteral("  Toca para agregar imagen"));
    }
}

// Choosing an option runs after this method has returned, so the actions hold a QPointer to the
// sheet and do nothing once it is gone.
void CategoriaSheet::mostrarOpcionesImagen() {
    HojaOpciones hoja(QStringLiteral("Imagen de la categoría"), QStringLiteral("HojaImagenCategoria"), 560);
    QPointer<CategoriaSheet> yo(this);
    hoja.agregar(filaOpcion(QStringLiteral("elegirGaleria"), "image", QStringLiteral("Elegir de la galería")), [yo] {
        if (yo) {
            yo->elegirImagen(false);
        }
    });
    hoja.agregar(filaOpcion(QStringLiteral("tomarFoto"), "photo_camera", QStringLiteral("Tomar una foto")), [yo] {
        if (yo) {
            yo->elegirImagen(true);
        }
    });
    // Removal is offered only when there is something to remove, be it a picked file or a stored
    // address.
    if (_imagenElegida || _estado.imagenUrl) {
        hoja.agregar(filaOpcion(QStringLiteral("quitarImagen"), "delete_outline", QStringLiteral("Quitar imagen"), {},
                                theme::color(theme::Rol::peligro)),
                     [yo] {
                         if (yo) {
                             // Both have to go: with the picked file alone removed, the stored
                             // picture would come back into view and be saved again. Nothing is
                             // stored until the owner saves.
                             yo->_imagenElegida.reset();
                             yo->_estado.imagenUrl.reset();
                             yo->actualizar();
                         }
                     });
    }
    BottomSheet::Options o;
    o.maxWidth = 560;
    BottomSheet::show(this, hoja.raiz, o);
}

// Without a picker the choice has no effect. Cancelling the picker returns none and keeps the
// picture chosen before.
void CategoriaSheet::elegirImagen(bool camara) {
    if (!_servicios.picker) {
        return;
    }
    try {
        const auto archivo = _servicios.picker->pickImage(
            window(), camara ? platform::OrigenImagen::camara : platform::OrigenImagen::galeria,
            platform::PedidoImagen::catalogo());
        if (archivo) {
            // Only the path is kept here; the upload waits for guardar(), so a sheet closed
            // without saving uploads nothing. _estado.imagenUrl still holds the stored address
            // until then.
            _imagenElegida = archivo;
            actualizar();
        }
    } catch (const core::KorvelException& error) {
        SnackBar::show(window(), QStringLiteral("No se pudo usar la imagen: ") + error.message(),
                       SnackBar::Kind::error);
    } catch (const std::exception& error) {
        // Other exceptions carry their text as bytes, read here as UTF-8, while KorvelException
        // above supplies its own message. In both cases the picture already chosen stays.
        SnackBar::show(window(), QStringLiteral("No se pudo usar la imagen: ") + QString::fromUtf8(error.what()),
                       SnackBar::Kind::error);
    }
}

// Also public, so it checks ocupado() itself and does not rely on the disabled button.
void CategoriaSheet::guardar() {
    if (ocupado()) {
        return;
    }
    // A name made only of spaces counts as empty. The check comes before any flag is set, so
    // returning here leaves the sheet ready for another try.
    if (_estado.nombre.trimmed().isEmpty()) {
        _nombre->mostrarError(QStringLiteral("Requerido"));
        return;
    }
    _nombre->mostrarError({});
    // Set before any work that finishes later, and kept through the upload, the question and the
    // store call. It is cleared in terminar() or when the category has been stored.
    _guardando = true;
    if (!_imagenElegida) {
        actualizar();
        // None means that the question about inactive products has not been asked yet.
        continuarGuardado(std::nullopt);
        return;
    }
    _subiendo = true;
    actualizar();
    // The path, the target and the upload function are copied into the work, which therefore needs
    // none of the sheet's members while it runs.
    const QString archivo = *_imagenElegida;
    // A fresh UUID gives each upload its own name, so it does not overwrite an earlier picture.
    // Only the extension of the local file is used, in lower case: "Foto.JPG" ends in ".jpg".
    const QString ruta = QStringLiteral("categorias/") + QUuid::createUuid().toString(QUuid::WithoutBraces) +
                         QLatin1Char('.') + QFileInfo(archivo).suffix().toLower();
    auto subir = _servicios.subirImagen;
    QPointer<CategoriaSheet> yo(this);
    enSegundoPlano(
        this,
        [archivo, ruta, subir]() -> QString {
            QFile f(archivo);
            if (!f.open(QIODevice::ReadOnly)) {
                throw core::KorvelException(QStringLiteral("No se pudo leer la imagen."));
            }
            // An empty upload function is reported as an error of the save, since calling it would
            // throw std::bad_function_call with no useful text.
            if (!subir) {
                throw core::KorvelException(QStringLiteral("No hay dónde guardar imágenes."));
            }
            return subir(f.readAll(), ruta);
        },
        [this](const Resultado<QString>& r) {
            // Only the upload flag is cleared; _guardando is still true, so the sheet stays busy
            // and the button goes on to "Guardando…".
            _subiendo = false;
            if (!r.ok()) {
                terminar(r.error);
                return;
            }
            // Once uploaded, the address replaces the picked file in the state. If storing the
            // category fails afterwards, the next save finds no picked file and does not upload it
            // again. After a failed upload the file is still picked, and the next save retries it.
            _estado.imagenUrl = *r.valor;
            _imagenElegida.reset();
            actualizar();
            continuarGuardado(std::nullopt);
        });
}

// May run twice in one save. The first call has no value and may stop to ask; the answer calls it
// again with true or false, which skips the question and goes on to store. When no question is
// needed, none is passed on to the catalogue.
void CategoriaSheet::continuarGuardado(std::optional<bool> reactivar) {
    // Re-activating a stored inactive category: ask about its inactive products first.
    if (!reactivar && _existente && !_existente->activo && _estado.activo && _servicios.catalogo) {
        // Counts among the products the catalogue holds now. With 0 there is nothing to ask and
        // the save continues below.
        const int inactivos = productosInactivosDe(_servicios.catalogo->productos(), _existente->idCategoria);
        if (inactivos > 0) {
            auto* pregunta = new QWidget;
            pregunta->setObjectName(QStringLiteral("PreguntaReactivarProductos"));
            auto* v = new QVBoxLayout(pregunta);
            v->setContentsMargins(24, 8, 24, 24);
            v->setSpacing(12);
            auto* t = new QLabel(QStringLiteral("Reactivar productos de la categoría"));
            t->setFont(core::AppFonts::font(17, core::FontWeight::bold));
            v->addWidget(t);
            auto* texto = new QLabel(
                QStringLiteral("¿Reactivar también los %1 productos de esta categoría en el POS?").arg(inactivos));
            texto->setObjectName(QStringLiteral("textoReactivar"));
            texto->setWordWrap(true);
            v->addWidget(texto);
            auto* botones = new QHBoxLayout;
            auto* solo = new QPushButton(QStringLiteral("Solo la categoría"));
            solo->setObjectName(QStringLiteral("soloCategoria"));
            theme::aplicarEstilo(solo, theme::Estilo::botonSecundario);
            auto* si = new QPushButton(QStringLiteral("Sí, reactivar productos"));
            si->setObjectName(QStringLiteral("reactivarProductos"));
            theme::aplicarEstilo(si, theme::Estilo::botonPrimario);
            botones->addWidget(solo);
            botones->addWidget(si);
            v->addLayout(botones);
            // The buttons do not save anything themselves: they close the question with false or
            // true, and the callback given to BottomSheet::show below continues the save.
            connect(solo, &QPushButton::clicked, pregunta, [pregunta] { BottomSheet::of(pregunta)->finish(false); });
            connect(si, &QPushButton::clicked, pregunta, [pregunta] { BottomSheet::of(pregunta)->finish(true); });
            BottomSheet::Options o;
            o.placement = BottomSheet::Placement::centre;
            o.maxWidth = 440;
            QPointer<CategoriaSheet> yo(this);
            BottomSheet::show(this, pregunta, o, [yo](const QVariant& r) {
                if (yo) {
                    // A question closed without an answer counts as "Solo la categoría": the save
                    // goes on and is not cancelled. Stopping here would leave _guardando set and
                    // the sheet busy for good.
                    yo->continuarGuardado(r.isValid() ? r.toBool() : false);
                }
            });
            // The save is suspended here, still marked as busy, until the callback resumes it.
            return;
        }
    }
    // The new id is used only for a category that does not exist yet. The value is built after the
    // question and the upload, so it contains the address of the new picture.
    const domain::Categoria categoria =
        _estado.construir(_idNegocio, _existente, QUuid::createUuid().toString(QUuid::WithoutBraces));
    if (!_servicios.catalogo) {
        terminar(QStringLiteral("El catálogo no está disponible."));
        return;
    }
    // The callback holds its own copy of the category, so the caller of show() receives exactly
    // the value that was sent to the catalogue.
    esperarFuturo(this, _servicios.catalogo->upsertCategoria(categoria, reactivar),
                  [this, categoria](const Resultado<std::monostate>& r) {
                      if (!r.ok()) {
                          terminar(r.error);
                          return;
                      }
                      // _subiendo is already false on this path. The flag is cleared before
                      // finishing, as the sheet has no more work under way.
                      _guardando = false;
                      if (auto* hoja = BottomSheet::of(this)) {
                          hoja->finish(QVariant::fromValue(categoria));
                      }
                  });
}

// Ends a failed save. The flags are cleared before the repaint, because actualizar() reads them to
// enable the button again; the sheet stays open with its edits. Without an error text no message
// is shown.
void CategoriaSheet::terminar(const std::optional<QString>& error) {
    _subiendo = false;
    _guardando = false;
    actualizar();
    if (error) {
        SnackBar::show(window(), QStringLiteral("Error: ") + *error, SnackBar::Kind::error);
    }
}

} // namespace korvel::ui
