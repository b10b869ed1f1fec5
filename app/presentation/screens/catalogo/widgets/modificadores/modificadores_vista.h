#pragma once

#include "app/presentation/screens/catalogo/widgets/modificadores/modificadores_engine.h"
#include "app/presentation/screens/catalogo/widgets/modificadores/mostrar_modificadores.h"

#include <QStringList>
#include <QWidget>

#include <vector>

class QAbstractButton;
class QKeyEvent;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace korvel::ui {

class ChipVariante;
class GranelConverterPanel;
class GrupoModificadoresView;
class PaquetesSelector;
class SelectorCantidad;
class TextoElidido;

// The content of the modifier dialog on either face: the counter's two-pane card or the phone's sheet. It
// runs one ModificadoresEngine and, after every tap, updates its widgets in place (labels, marks, enabled
// states), so the notes field keeps its focus and caret. It never closes itself: it reports a confirmed
// configuration or a request to close, and its host closes.
class ModificadoresVista : public QWidget {
    Q_OBJECT
public:
    ModificadoresVista(const domain::Producto& producto, const std::optional<ConfiguracionPedido>& inicial,
                       const std::vector<domain::OpcionPersonalizacion>& preseleccionadas,
                       ModificadoresEngine::Forma forma, const ContextoModificadores& contexto,
                       QWidget* parent = nullptr);

    const ModificadoresEngine& engine() const { return _engine; }
    QSize sizeHint() const override;
    // The sheet's height is its host's to choose, not the text's.
    bool hasHeightForWidth() const override;

    // Enter, keypad Enter and Escape act and are consumed; every other key is left alone.
    bool manejarTecla(const QKeyEvent& event);
    // Enter or a press of the confirm control: confirms a valid configuration, else explains why not.
    void intentarConfirmar();

    // Parts a test or a host reaches.
    QPushButton* botonConfirmar() const { return _confirmar; }
    QString textoConfirmar() const;
    QAbstractButton* botonCerrar() const { return _cerrar; }
    QLabel* lineaError() const { return _error; }
    QPlainTextEdit* notas() const { return _notas; }
    const std::vector<ChipVariante*>& chipsVariante() const { return _chips; }
    // Every group view (those not built yet are built first).
    const std::vector<GrupoModificadoresView*>& grupos();
    GrupoModificadoresView* grupo(const QString& idGrupo);
    PaquetesSelector* paquetes() const { return _paquetes; }
    SelectorCantidad* cantidad() const { return _cantidad; }
    GranelConverterPanel* granel() const { return _granel; }
    QLabel* sinGrupos() const { return _sinGrupos; }

signals:
    void confirmado(const ConfiguracionPedido& configuracion);
    void cerrarSolicitado();

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QWidget* _construirEscritorio();
    QWidget* _construirTelefono();
    QWidget* _bloqueProducto(int lado, double radio, double letra, bool telefono);
    QWidget* _seccionVariantes();
    QWidget* _campoNotas();
    QWidget* _zonaCantidad();
    QWidget* _listaGrupos();
    // Builds up to `cuantos` of the group views still pending.
    void _construirGrupos(std::size_t cuantos);
    void _botonConfirmar(int alto);
    void _refrescar();

    ModificadoresEngine _engine;
    ContextoModificadores _contexto;
    bool _primerCuadro = false;

    QAbstractButton* _cerrar = nullptr;
    QLabel* _precioEncabezado = nullptr;
    std::vector<ChipVariante*> _chips;
    PaquetesSelector* _paquetes = nullptr;
    static constexpr std::size_t kGruposPrimerCuadro = 4;
    std::vector<GrupoModificadoresView*> _grupos;
    QStringList _gruposPendientes;
    QVBoxLayout* _columnaGrupos = nullptr;
    QLabel* _sinGrupos = nullptr;
    SelectorCantidad* _cantidad = nullptr;
    GranelConverterPanel* _granel = nullptr;
    QPlainTextEdit* _notas = nullptr;
    QLabel* _contador = nullptr;
    QLabel* _error = nullptr;
    QPushButton* _confirmar = nullptr;
    TextoElidido* _confirmarTexto = nullptr;
};

} // namespace korvel::ui
