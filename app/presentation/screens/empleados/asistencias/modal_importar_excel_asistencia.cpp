/*
 * Imports a time clock's Excel report in two stages: read and match, then build and save. alElegir
 * parses the chosen file on a worker thread and suggests an employee for each person in it; the
 * user corrects the links in the combos. ejecutarImportacion turns the linked people into
 * attendance rows and sends them in one batch. _reporte, _vinculos and the two busy flags are the
 * shared state. After a change, reconstruirPersonas rebuilds the rows when the people or the staff
 * differ, and actualizar refreshes the rest.
 */
#include "app/presentation/screens/empleados/asistencias/modal_importar_excel_asistencia.h"
#include "app/presentation/providers/vigias_aplicacion.h"

#include "app/core/errors/korvel_exception.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/formatters.h"
#include "app/platform/documents/file_dialog_service.h"
#include "app/presentation/providers/asistencias_provider.h"
#include "app/presentation/providers/empleados_provider.h"
#include "app/presentation/providers/erp_configuracion_provider.h"
#include "app/presentation/screens/empleados/asistencias/widgets/dialogo_asistencias_kit.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace korvel::ui {

namespace kit = dialogo_asistencias;
using core::FontWeight;
using domain::Empleado;
using domain::ExcelAsistenciaParser;
using domain::ReporteAsistenciaExcel;
using theme::Rol;

namespace {

// Takes the application's own message when there is one, and drops a leading "FormatException: ",
// which is 17 characters long, so the user reads just the reason.
QString textoError(const std::exception& error) {
    QString texto = dynamic_cast<const core::KorvelException*>(&error) != nullptr
                        ? static_cast<const core::KorvelException&>(error).message()
                        : QString::fromUtf8(error.what());
    if (texto.startsWith(QStringLiteral("FormatException: "))) {
        texto.remove(0, 17);
    }
    return texto;
}

// The pointer returned points into the given vector, so it is valid only while that vector lives
// unchanged. An unknown id gives null.
const Empleado* empleadoPorId(const std::vector<Empleado>& empleados, const QString& id) {
    for (const Empleado& e : empleados) {
        if (e.id == id) {
            return &e;
        }
    }
    return nullptr;
}

// The file read and parsed on a worker thread: the report, or the text of what went wrong (an exception would
// reach the GUI thread wrapped, its message lost).
struct Lectura {
    // Holds a value exactly when the parse succeeded; otherwise error has the text to show.
    std::optional<ReporteAsistenciaExcel> reporte;
    QString error;
};

// Runs away from the GUI thread, so it works on the path alone and touches no widget. A file that
// cannot be opened and an empty one both end with no bytes and share one message.
Lectura leerYAnalizar(const QString& ruta) {
    QFile archivo(ruta);
    QByteArray bytes;
    if (archivo.open(QIODevice::ReadOnly)) {
        bytes = archivo.readAll();
    }
    if (bytes.isEmpty()) {
        return {std::nullopt, QStringLiteral("No se pudieron leer los bytes del archivo seleccionado.")};
    }
    // Parser exceptions stop here and become text, which the GUI thread can show directly.
    try {
        return {ExcelAsistenciaParser::parseBytes(bytes), {}};
    } catch (const std::exception& error) {
        return {std::nullopt, textoError(error)};
    }
}

// Page 0 of a button's stack is its label and page 1 the loading wheel. When page 0 is not a
// label, nothing changes.
void textoDeBoton(QStackedWidget* pila, const QString& texto) {
    if (auto* l = qobject_cast<QLabel*>(pila->widget(0))) {
        l->setText(texto);
    }
}

} // namespace

// Creates all the sections once, including those with nothing to show yet. actualizar then hides
// or shows them according to whether there is a report or an error.
ModalImportarExcelAsistencia::ModalImportarExcelAsistencia(Servicios servicios, QString idNegocio, QWidget* parent)
    : QDialog(parent), _s(std::move(servicios)), _idNegocio(std::move(idNegocio)) {
    setObjectName(QStringLiteral("ModalImportarExcelAsistencia"));
    setWindowTitle(QStringLiteral("Importar Excel del Checador USB"));
    setModal(true);
    setMinimumWidth(520);
    setMaximumSize(560, 680);
    setStyleSheet(theme::hoja("QDialog { background: @superficie; }"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(20, 18, 20, 18);
    col->setSpacing(12);
    col->addWidget(kit::cabecera(core::MaterialIcon("table_view"), QStringLiteral("Importar Excel del Checador USB"),
                                 QStringLiteral("Lee archivos .xls / .xlsx del lector de huellas y carga entradas y "
                                                "salidas."),
                                 QStringLiteral("cerrarImportar"), &_cerrar, Rol::exitoFuerte));
    connect(_cerrar, &QToolButton::clicked, this, &QDialog::reject);

    auto* lineaArchivo = new QFrame;
    lineaArchivo->setObjectName(QStringLiteral("lineaArchivo"));
    lineaArchivo->setStyleSheet(
        theme::hoja("#lineaArchivo { background: @superficieTenue; border: 1px solid @borde; border-radius: 12px; }"));
    auto* filaArchivo = new QHBoxLayout(lineaArchivo);
    filaArchivo->setContentsMargins(12, 8, 8, 8);
    _archivo = kit::etiqueta({}, 13, FontWeight::regular, Rol::textoSecundario, u"nombreArchivo");
    filaArchivo->addWidget(_archivo, 1);
    _elegir = kit::botonPrincipal(QStringLiteral("Elegir archivo"), QStringLiteral("elegirArchivo"), Rol::primario);
    _elegir->setMinimumWidth(150);
    _elegirContenido = kit::contenidoConRueda(_elegir);
    connect(_elegir, &QPushButton::clicked, this, &ModalImportarExcelAsistencia::seleccionarArchivo);
    filaArchivo->addWidget(_elegir);
    col->addWidget(lineaArchivo);

    _errorCaja = kit::etiqueta({}, 13, FontWeight::medium, Rol::peligroTexto, u"errorImportar");
    // Replaces the style that the kit gave the label, so the text colour has to be stated again
    // beside the box colours.
    _errorCaja->setStyleSheet(theme::hoja("QLabel { color: @peligroTexto; background: @peligroFondo; border: 1px "
                                          "solid @peligroBorde; border-radius: 10px; padding: 10px; }"));
    col->addWidget(_errorCaja);

    _nota = new QWidget;
    auto* nota = new QVBoxLayout(_nota);
    nota->setContentsMargins(4, 4, 4, 4);
    nota->setSpacing(6);
    nota->addWidget(
        kit::etiqueta(QStringLiteral("Selecciona el archivo \"Informe de asistencia.xls\" de tu memoria USB."), 13.5,
                      FontWeight::semiBold, Rol::textoPrincipal, u"notaArchivo"));
    nota->addWidget(kit::etiqueta(QStringLiteral("Respetará los días de descanso asignados a cada empleado y calculará "
                                                 "automáticamente puntualidad, retardos y horas extra."),
                                  12.5, FontWeight::regular, Rol::textoSecundario));
    col->addWidget(_nota);

    _resumen = new QFrame;
    _resumen->setObjectName(QStringLiteral("resumenImportar"));
    _resumen->setStyleSheet(theme::hoja(
        "#resumenImportar { background: @exitoFondo; border: 1px solid @exitoBorde; border-radius: 12px; }"));
    auto* resumen = new QVBoxLayout(_resumen);
    resumen->setContentsMargins(14, 10, 14, 10);
    resumen->setSpacing(4);
    _periodo = kit::etiqueta({}, 14, FontWeight::bold, Rol::exitoProfundo, u"periodoImportar");
    _conteo = kit::etiqueta({}, 12.5, FontWeight::medium, Rol::exitoTexto, u"conteoImportar");
    resumen->addWidget(_periodo);
    resumen->addWidget(_conteo);
    col->addWidget(_resumen);

    _personas = new QWidget;
    auto* personas = new QVBoxLayout(_personas);
    personas->setContentsMargins(0, 0, 0, 0);
    personas->setSpacing(8);
    personas->addWidget(kit::etiqueta(QStringLiteral("VINCULACIÓN CON COLABORADORES (SE GUARDA PARA FUTURAS "
                                                     "IMPORTACIONES)"),
                                      11, FontWeight::bold, Rol::textoSecundario));
    _desplazable = new QScrollArea;
    auto* desplazable = _desplazable;
    desplazable->setWidgetResizable(true);
    desplazable->setFrameShape(QFrame::NoFrame);
    desplazable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* lista = new QWidget;
    lista->setObjectName(QStringLiteral("listaPersonas"));
    // reconstruirPersonas empties and refills this layout, while the scroll area and the heading
    // around it stay.
    _listaPersonas = new QVBoxLayout(lista);
    _listaPersonas->setContentsMargins(0, 0, 4, 0);
    _listaPersonas->setSpacing(6);
    desplazable->setWidget(lista);
    personas->addWidget(desplazable, 1);
    col->addWidget(_personas, 1);

    auto* pie = new QHBoxLayout;
    pie->setSpacing(10);
    _cancelar = kit::botonSecundario(QStringLiteral("Cancelar"), QStringLiteral("cancelarImportar"));
    connect(_cancelar, &QPushButton::clicked, this, &QDialog::reject);
    _importar =
        kit::botonPrincipal(QStringLiteral("Importar (0)"), QStringLiteral("botonImportarExcel"), Rol::exitoFuerte);
    _importarContenido = kit::contenidoConRueda(_importar);
    // Puts a text beside the wheel on the busy page. The cast relies on contenidoConRueda giving
    // that page a horizontal layout, so a change of layout there has to be matched here.
    if (auto* rueda = _importarContenido->widget(1)) {
        auto* texto = kit::etiqueta(QStringLiteral("Importando..."), 14, FontWeight::bold, Rol::textoInverso);
        texto->setWordWrap(false);
        static_cast<QHBoxLayout*>(rueda->layout())->addWidget(texto, 0, Qt::AlignCenter);
    }
    connect(_importar, &QPushButton::clicked, this, &ModalImportarExcelAsistencia::ejecutarImportacion);
    pie->addWidget(_cancelar, 1);
    pie->addWidget(_importar, 1);
    col->addLayout(pie);

    // A change in the staff alters the combo choices, so the rows are rebuilt. This is skipped
    // during an import, which itself reloads the staff as its second step and has its controls
    // locked.
    connect(_s.empleados.get(), &EmpleadosProvider::changed, this, [this] {
        if (!_importando) {
            reconstruirPersonas();
        }
    });
    // With no report yet this creates no rows, but it runs actualizar and so sets the opening
    // look.
    reconstruirPersonas();
}

// Returns at once, unlike an exec call. Qt deletes the dialog after it closes, so a caller that
// keeps the pointer should guard it.
ModalImportarExcelAsistencia* ModalImportarExcelAsistencia::mostrar(QWidget* sobre, Servicios servicios,
                                                                    const QString& idNegocio) {
    auto* dialogo = new ModalImportarExcelAsistencia(std::move(servicios), idNegocio, sobre);
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    dialogo->open();
    return dialogo;
}

// Counts the people with an employee chosen; an empty id means "ignore". Links {1: "e7", 2: "", 3:
// "e9"} give 2.
int ModalImportarExcelAsistencia::vinculados() const {
    int n = 0;
    for (const QString& id : _vinculos) {
        n += id.isEmpty() ? 0 : 1;
    }
    return n;
}

// Sets _leyendo before the picker opens and keeps it until the file is parsed, so a second picker
// cannot start meanwhile. The earlier error goes away now, but the earlier report stays until a
// new one is ready.
void ModalImportarExcelAsistencia::seleccionarArchivo() {
    if (_leyendo || _importando) {
        return;
    }
    _leyendo = true;
    _error.reset();
    actualizar();
    QPointer<ModalImportarExcelAsistencia> yo(this);
    _s.archivos->elegirArchivosAbrir(this, QStringLiteral("Excel del checador USB"),
                                     {QStringLiteral("xls"), QStringLiteral("xlsx")}, false,
                                     [yo](const QStringList& rutas) {
                                         if (!yo) {
                                             return;
                                         }
                                         // No path means the picker was cancelled: the flag is
                                         // cleared and the previous report remains.
                                         if (rutas.isEmpty()) {
                                             yo->_leyendo = false;
                                             yo->actualizar();
                                             return;
                                         }
                                         yo->alElegir(rutas.front());
                                     });
}

// Expects _leyendo to be set already by seleccionarArchivo, and clears it when the parsed result
// arrives.
void ModalImportarExcelAsistencia::alElegir(const QString& ruta) {
    QPointer<ModalImportarExcelAsistencia> yo(this);
    // The state holder outlives the dialog: the answer is dropped when the dialog has gone.
    QtConcurrent::run(hilosDeLaAplicacion(), [ruta] {
        // The path is captured by value because the worker may still need it after this method has
        // returned.
        return leerYAnalizar(ruta);
    }).then(_s.asistencias.get(), [yo, ruta](Lectura lectura) {
        if (!yo || !yo->isVisible()) {
            return;
        }
        yo->_leyendo = false;
        // On failure just the error changes: a report loaded earlier keeps its name, rows and
        // links on screen.
        if (!lectura.reporte) {
            yo->_error = lectura.error;
            yo->actualizar();
            return;
        }
        // A local copy, because the pointers returned by sugerirEmpleadoMatch are used against it
        // in the loop. The candidate names are worked out once and reused for each person.
        const std::vector<Empleado> staff = yo->_s.empleados->empleados();
        const auto nombres = ExcelAsistenciaParser::nombresCandidatos(staff);
        QHash<QString, QString> vinculos;
        // Employees already suggested. If two people in the file both match "e7", the first gets
        // the link and the second starts as ignored, so the user decides.
        QSet<QString> tomados;
        for (const auto& persona : lectura.reporte->empleados) {
            const Empleado* e = ExcelAsistenciaParser::sugerirEmpleadoMatch(persona, staff, nombres);
            if (e != nullptr && !tomados.contains(e->id)) {
                tomados.insert(e->id);
                vinculos.insert(persona.idChecador, e->id);
            } else {
                vinculos.insert(persona.idChecador, QString());
            }
        }
        // The name, the report and the links are replaced together before the rebuild, which reads
        // both the report and the links. The report is moved last of all its uses here, after the
        // loop has gone through its people.
        yo->_nombreArchivo = QFileInfo(ruta).fileName();
        yo->_reporte = std::move(lectura.reporte);
        yo->_vinculos = std::move(vinculos);
        yo->reconstruirPersonas();
    });
}

// Builds the rows for every linked person, saves them as a batch, reloads the staff and reports
// the totals. The guard repeats the button's own conditions on the report and the running import.
void ModalImportarExcelAsistencia::ejecutarImportacion() {
    if (!_reporte || _importando) {
        return;
    }
    const auto& config = _s.configuracion->configuracion();
    // Uses 10 when no configuration is available.
    const int tolerancia = config ? config->toleranciaRetardoDefault : 10;
    const std::vector<Empleado> staff = _s.empleados->empleados();
    std::vector<domain::AsistenciaEmpleado> filas;
    std::vector<std::pair<QString, QString>> idsChecador;
    int personas = 0;
    for (const auto& persona : _reporte->empleados) {
        const QString idEmpleado = _vinculos.value(persona.idChecador);
        // Skips people who are ignored, and also links to an employee who is no longer in the
        // staff list.
        const Empleado* e = idEmpleado.isEmpty() ? nullptr : empleadoPorId(staff, idEmpleado);
        if (e == nullptr) {
            continue;
        }
        // Keeps one clock id per employee, with the later person winning: if people 3 and 8 are
        // both linked to "e7", the pair ends as ("e7", 8). The attendance rows of both are still
        // added below.
        const auto previo = std::find_if(idsChecador.begin(), idsChecador.end(),
                                         [&](const auto& par) { return par.first == idEmpleado; });
        if (previo != idsChecador.end()) {
            previo->second = persona.idChecador;
        } else {
            idsChecador.emplace_back(idEmpleado, persona.idChecador);
        }
        auto suyas = ExcelAsistenciaParser::construirAsistenciasParaEmpleado(*e, persona, _reporte->fin,
                                                                             _reporte->inicio, _idNegocio, tolerancia);
        // Moves the rows out of suyas, which is not used again.
        filas.insert(filas.end(), std::make_move_iterator(suyas.begin()), std::make_move_iterator(suyas.end()));
        ++personas;
    }
    // Stops before _importando is set, so the dialog stays usable and the links can be changed.
    if (filas.empty()) {
        SnackBar::show(this, QStringLiteral("Vincula al menos un empleado del archivo antes de importar."),
                       SnackBar::Kind::warning, 4000);
        return;
    }
    // Counted now because the final step receives plain numbers and does not see the rows.
    const int retardos =
        int(std::count_if(filas.begin(), filas.end(), [](const auto& a) { return a.estadoEntrada == u"retardo"; }));
    _importando = true;
    actualizar();
    QPointer<ModalImportarExcelAsistencia> yo(this);
    QPointer<QWidget> ancla(parentWidget());
    auto empleados = _s.empleados;
    const QString idNegocio = _idNegocio;
    // Carries the saved count from the second step to the last one. The reload's future has no
    // value, so the number cannot travel through the chain itself.
    auto guardadas = std::make_shared<int>(0);
    // Each step starts after the one before succeeds, and unwrap makes the last one wait for the
    // staff reload. An exception on the way skips to the last step, which takes the future itself
    // in order to handle it.
    _s.asistencias->importarAsistenciasLote(filas, _idNegocio, _reporte->fin, idsChecador)
        .then(_s.asistencias.get(),
              [empleados, idNegocio, guardadas](int n) {
                  *guardadas = n;
                  return empleados->cargarEmpleados(idNegocio);
              })
        .unwrap()
        .then(_s.asistencias.get(), [yo, ancla, guardadas, personas, retardos](QFuture<void> futuro) {
            // The rows may already be stored by then; a dialog that is gone or hidden merely
            // misses the message.
            if (!yo || !yo->isVisible()) {
                return;
            }
            try {
                // Does not wait, since the future is finished; it is called to rethrow an earlier
                // exception.
                futuro.waitForFinished();
            } catch (const std::exception& error) {
                // Unlocks the controls with the report and links intact, so the import can be
                // tried again.
                yo->_importando = false;
                yo->actualizar();
                SnackBar::show(yo, QStringLiteral("Error al guardar asistencias: %1").arg(textoError(error)),
                               SnackBar::Kind::error, 5000);
                return;
            }
            yo->accept();
            // The parent is preferred as the anchor because the dialog is closing.
            SnackBar::show(ancla ? ancla.data() : yo.data(),
                           QStringLiteral("Importación lista: %1 registros de %2 colaborador(es) (%3 retardo(s) "
                                          "detectados).")
                               .arg(*guardadas)
                               .arg(personas)
                               .arg(retardos),
                           SnackBar::Kind::success, 4000);
        });
}

// Deletes all rows and creates them again from the report, the staff and _vinculos, so the user's
// choices survive a rebuild. The deletion is immediate: do not call this from a row's own signal,
// or the sender would be destroyed while it is still running.
void ModalImportarExcelAsistencia::reconstruirPersonas() {
    while (QLayoutItem* item = _listaPersonas->takeAt(0)) {
        // The closing stretch has no widget; deleting the null pointer does nothing.
        delete item->widget();
        delete item;
    }
    // These entries hold raw pointers to the widgets just deleted, so they have to go before
    // actualizar walks the list.
    _filas.clear();
    if (_reporte) {
        const std::vector<Empleado> staff = _s.empleados->empleados();
        for (const auto& persona : _reporte->empleados) {
            auto* fila = new QFrame;
            fila->setObjectName(QStringLiteral("filaPersona"));
            fila->setStyleSheet(theme::hoja(
                "#filaPersona { background: @superficie; border: 1px solid @borde; border-radius: 10px; }"));
            auto* h = new QHBoxLayout(fila);
            h->setContentsMargins(10, 8, 10, 8);
            h->setSpacing(10);
            auto* insignia = new QLabel(QStringLiteral("#%1").arg(persona.idChecador));
            insignia->setObjectName(QStringLiteral("insigniaChecador"));
            insignia->setAlignment(Qt::AlignCenter);
            insignia->setMinimumWidth(44);
            h->addWidget(insignia);
            auto* textos = new QVBoxLayout;
            textos->setSpacing(1);
            textos->addWidget(
                kit::etiqueta(persona.nombre, 13.5, FontWeight::semiBold, Rol::textoPrincipal, u"nombrePersona"));
            QString detalle = QStringLiteral("%1 día(s) con huella").arg(persona.diasConChecado());
            if (!persona.departamento.isEmpty()) {
                detalle += QStringLiteral(" • ") + persona.departamento;
            }
            textos->addWidget(
                kit::etiqueta(detalle, 11.5, FontWeight::regular, Rol::textoSecundario, u"detallePersona"));
            h->addLayout(textos, 1);
            auto* combo = new QComboBox;
            combo->setObjectName(QStringLiteral("empleadoVinculado"));
            combo->setMinimumWidth(170);
            combo->setMinimumHeight(44);
            // The ignore choice sits at index 0 with an empty id, the same value _vinculos uses
            // for an unlinked person.
            combo->addItem(QStringLiteral("— Ignorar —"), QString());
            for (const Empleado& e : staff) {
                combo->addItem(e.nombre, e.id);
            }
            // An id that is not in the staff list gives -1 and falls back to ignore. The third
            // employee of the list is found at index 3, because ignore takes index 0.
            const int actual = combo->findData(_vinculos.value(persona.idChecador));
            combo->setCurrentIndex(actual > 0 ? actual : 0);
            const QString idChecador = persona.idChecador;
            // activated fires for a choice made by the user and not for setCurrentIndex, so
            // building the rows does not write to _vinculos. Just actualizar follows, since a
            // rebuild would delete this combo during its own signal.
            connect(combo, &QComboBox::activated, this, [this, combo, idChecador](int indice) {
                _vinculos.insert(idChecador, combo->itemData(indice).toString());
                actualizar();
            });
            h->addWidget(combo);
            _listaPersonas->addWidget(fila);
            _filas.push_back({persona.idChecador, insignia, combo});
        }
    }
    // Takes up the spare height, so a few rows stay together at the top.
    _listaPersonas->addStretch();
    // The list takes the room of its rows, up to the dialog's maximum height; beyond that it scrolls.
    _desplazable->setMinimumHeight(std::min(330, int(_filas.size()) * 66));
    // Sets which sections are visible before adjustSize, which measures the dialog with just
    // those.
    actualizar();
    adjustSize();
}

// Derives texts, visibility and enabled states from the members, so it can be called after any
// change. It expects _filas to match the widgets that exist now.
void ModalImportarExcelAsistencia::actualizar() {
    _archivo->setText(_nombreArchivo.value_or(QStringLiteral("Ningún archivo seleccionado todavía")));
    _archivo->setFont(core::AppFonts::font(13, _nombreArchivo ? FontWeight::bold : FontWeight::regular));
    _archivo->setStyleSheet(theme::hoja("color: %1; background: transparent;")
                                .arg(theme::css(_nombreArchivo ? Rol::textoPrincipal : Rol::textoTenue)));
    textoDeBoton(_elegirContenido, _reporte ? QStringLiteral("Cambiar") : QStringLiteral("Elegir archivo"));
    _elegirContenido->setCurrentIndex(_leyendo ? 1 : 0);
    _elegir->setEnabled(!_leyendo && !_importando);
    _errorCaja->setText(_error.value_or(QString()));
    _errorCaja->setVisible(_error.has_value());
    _nota->setVisible(!_reporte);
    _resumen->setVisible(_reporte.has_value());
    _personas->setVisible(_reporte.has_value());
    // Worked out once, so the summary and the import button show the same number.
    const int m = vinculados();
    if (_reporte) {
        _periodo->setText(QStringLiteral("Periodo: %1 al %2")
                              .arg(core::formatDate(_reporte->inicio, QStringLiteral("dd MMM yyyy")),
                                   core::formatDate(_reporte->fin, QStringLiteral("dd MMM yyyy"))));
        _conteo->setText(
            QStringLiteral("%1 personas en el Excel • %2 vinculadas a Korvel").arg(_reporte->empleados.size()).arg(m));
    }
    const std::vector<Empleado> staff = _s.empleados->empleados();
    for (const FilaPersona& f : _filas) {
        const QString id = _vinculos.value(f.idChecador);
        // The badge turns green when the chosen employee is found in the current staff; having an
        // id is not enough.
        const bool enStaff = !id.isEmpty() && empleadoPorId(staff, id) != nullptr;
        f.insignia->setProperty("vinculada", enStaff);
        f.insignia->setFont(core::AppFonts::font(12, FontWeight::bold));
        f.insignia->setStyleSheet(
            theme::hoja("QLabel { color: %1; background: %2; border-radius: 8px; padding: 4px 6px; }")
                .arg(theme::css(enStaff ? Rol::textoInverso : Rol::textoSecundario),
                     theme::css(enStaff ? Rol::exitoFuerte : Rol::superficieApagada)));
        f.empleado->setEnabled(!_importando);
    }
    // Both ways to cancel are locked during an import, like the combos, and come back if it fails.
    _cerrar->setEnabled(!_importando);
    _cancelar->setEnabled(!_importando);
    textoDeBoton(_importarContenido, QStringLiteral("Importar (%1)").arg(m));
    _importarContenido->setCurrentIndex(_importando ? 1 : 0);
    // Needs a report with at least one link and no import running, so "Importar (0)" cannot be
    // pressed.
    _importar->setEnabled(!_importando && _reporte.has_value() && m > 0);
}

} // namespace korvel::ui
