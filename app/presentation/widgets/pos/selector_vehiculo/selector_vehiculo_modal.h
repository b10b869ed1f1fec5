#pragma once

#include "app/presentation/widgets/pos/modal_identificar_cliente.h"

#include <QDialog>

#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace korvel::ui {

class VehiculoPhotoPicker;

// The car wash's vehicle of the ticket's customer: pick one of the customer's vehicles, register a new one or
// edit one (size class, floor mats, notes, photo); what is chosen goes into the cart, which re-prices its
// car-wash lines for the vehicle's class. Answers that arrive after it closed are dropped.
class SelectorVehiculoModal : public QDialog {
    Q_OBJECT
public:
    enum class Vista {
        cargando,
        lista,
        formulario,
    };

    SelectorVehiculoModal(std::optional<QString> idCliente, std::optional<QString> telefono,
                          ContextoIdentificacion contexto, QWidget* parent = nullptr);

    // Opens the selector over `parent`'s window (non-blocking).
    static SelectorVehiculoModal*
    mostrar(QWidget* parent, const std::optional<QString>& idCliente, const std::optional<QString>& telefono,
            const ContextoIdentificacion& contexto = ContextoIdentificacion::predeterminado());

    Vista vista() const;
    bool guardando() const { return _guardando; }
    int tapetes() const { return _tapetes; }
    bool sinTapetes() const { return _sinTapetes; }
    QString claseSeleccionada() const { return _clase; }

    // The size options of the drop-down: the business's classes (or the defaults), plus `seleccionada` when no
    // option has its code (any case), labelled from its key.
    static std::vector<domain::ClasificacionVehiculo>
    opcionesClase(const std::vector<domain::ClasificacionVehiculo>& delNegocio, const QString& seleccionada);

protected:
    void done(int resultado) override;

private:
    void construir();
    void resolverCliente(const QString& telefono);
    void cargarVehiculos();
    void alCargar(std::vector<domain::ClienteVehiculo> lista);
    void tocarFila(const domain::ClienteVehiculo& vehiculo);
    void abrirFormulario(const std::optional<domain::ClienteVehiculo>& vehiculo);
    void guardar();
    void actualizarCarrito(const domain::ClienteVehiculo& vehiculo, int tapetes, const std::optional<QString>& notas);
    bool hayAutolavado() const;
    std::optional<QString> idNegocio() const;
    void refrescar();
    void reconstruirLista();

    std::optional<QString> _idClienteDado;
    std::optional<QString> _telefono;
    ContextoIdentificacion _contexto;
    QString _idCliente;
    bool _cargando = false;
    bool _guardando = false;
    bool _formulario = false;
    bool _cerrado = false;
    std::optional<domain::ClienteVehiculo> _editando;
    std::vector<domain::ClienteVehiculo> _vehiculos;
    std::optional<QString> _foto;
    QString _clase = QStringLiteral("sedan");
    int _tapetes = 4;
    bool _sinTapetes = false;

    QLabel* _titulo = nullptr;
    QLabel* _subtitulo = nullptr;
    QPushButton* _verLista = nullptr;
    QLabel* _cargandoTexto = nullptr;
    QWidget* _lista = nullptr;
    QVBoxLayout* _filas = nullptr;
    QWidget* _form = nullptr;
    QLineEdit* _marca = nullptr;
    QLabel* _errorMarca = nullptr;
    QLineEdit* _color = nullptr;
    QLabel* _errorColor = nullptr;
    QLineEdit* _placa = nullptr;
    QComboBox* _clases = nullptr;
    QWidget* _contador = nullptr;
    QPushButton* _menos = nullptr;
    QLabel* _cuenta = nullptr;
    QPushButton* _mas = nullptr;
    QPushButton* _chipSinTapetes = nullptr;
    QPlainTextEdit* _notas = nullptr;
    VehiculoPhotoPicker* _fotoPicker = nullptr;
    QPushButton* _guardar = nullptr;
};

} // namespace korvel::ui
