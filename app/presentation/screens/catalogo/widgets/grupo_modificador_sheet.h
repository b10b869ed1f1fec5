#pragma once

#include "app/domain/entities/catalogo/personalizacion.h"
#include "app/presentation/screens/catalogo/widgets/grupo_modificador_estado.h"

#include <QFuture>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace korvel::ui {

class CampoFormulario;
class FilaInterruptor;

// A whole-number stepper from 0 to an upper bound: minus, the value, plus. In the sheet the label stands above the
// box; inline (the detail editor) a white box holds the label over the value, then minus and plus.
class NumStepper : public QWidget {
    Q_OBJECT
public:
    enum class Forma {
        hoja,
        enLinea
    };
    NumStepper(const QString& objectName, const QString& label, Forma forma = Forma::hoja, QWidget* parent = nullptr);
    void mostrar(int valor, int tope);
    int valor() const { return _valor; }
    QToolButton* menos() const { return _menos; }
    QToolButton* mas() const { return _mas; }

signals:
    void cambiado(int valor);

private:
    int _valor = 0;
    QToolButton* _menos;
    QLabel* _texto;
    QToolButton* _mas;
};

// The form of a modifier group: name, label, limits, the two switches and the option rows, with "Guardar grupo".
// It only builds the group; whoever shows it stores it and reports a failed write back with
// mostrarErrorGuardado, so nothing typed is lost.
class GrupoModificadorForm : public QWidget {
    Q_OBJECT
public:
    GrupoModificadorForm(QString idNegocio, std::optional<domain::GrupoPersonalizacion> existente, bool conCerrar,
                         QWidget* parent = nullptr);

    const GrupoModificadorEstado& estado() const { return _estado; }
    CampoFormulario* campoNombre() const { return _nombre; }
    CampoFormulario* campoEtiqueta() const { return _etiqueta; }
    NumStepper* minimo() const { return _minimo; }
    NumStepper* maximo() const { return _maximo; }
    FilaInterruptor* repeticion() const { return _repeticion; }
    FilaInterruptor* vincular() const { return _vincular; }
    QPushButton* botonAgregar() const { return _agregar; }
    QPushButton* botonGuardar() const { return _guardar; }
    QLabel* titulo() const { return _titulo; }
    QLabel* error() const { return _error; }
    int filas() const { return static_cast<int>(_filas.size()); }
    QLineEdit* nombreOpcion(int i) const;
    QLineEdit* precioOpcion(int i) const;
    QPushButton* pildoraOpcion(int i) const;
    QToolButton* quitarOpcion(int i) const;

    // The checks, then `confirmado` with the built group.
    void confirmar();
    // While a write runs: the save button is busy and a second press does nothing.
    void setOcupado(bool ocupado);
    void mostrarErrorGuardado(const QString& error);

signals:
    void confirmado(const domain::GrupoPersonalizacion& grupo);
    void cerrarPedido();
    void ocupadoCambiado(bool ocupado);

private:
    struct Fila {
        QWidget* widget;
        QPushButton* pildora;
        QLineEdit* nombre;
        QLineEdit* precio;
        QToolButton* quitar;
    };
    void mostrarLimites();
    void reconstruirFilas();
    void pintarPildora(std::size_t i);

    QString _idNegocio;
    std::optional<domain::GrupoPersonalizacion> _existente;
    GrupoModificadorEstado _estado;
    bool _ocupado = false;

    QLabel* _titulo;
    CampoFormulario* _nombre;
    CampoFormulario* _etiqueta;
    NumStepper* _minimo;
    NumStepper* _maximo;
    FilaInterruptor* _repeticion;
    FilaInterruptor* _vincular;
    QPushButton* _agregar;
    QVBoxLayout* _listaFilas;
    QWidget* _vacio;
    std::vector<Fila> _filas;
    QLabel* _error;
    QPushButton* _guardar;
};

// The bottom sheet that creates or edits a modifier group (at most 560 wide, 90 % of the height).
class GrupoModificadorSheet {
public:
    // Stores the built group; the future fails with the write's error.
    using Guardar = std::function<QFuture<void>(const domain::GrupoPersonalizacion& grupo)>;
    using Listo = std::function<void(const std::optional<domain::GrupoPersonalizacion>& guardado)>;

    // Opens the sheet over `contexto`'s window. "Guardar grupo" runs `guardar`: on success the sheet closes and
    // `listo` gets the group; on failure it stays open with "Error al guardar: …". Closed without saving: none.
    static GrupoModificadorForm* show(QWidget* contexto, const QString& idNegocio,
                                      const std::optional<domain::GrupoPersonalizacion>& existente, Guardar guardar,
                                      Listo listo = {});
};

// Runs `guardar` for a confirmed group while `form` waits: busy meanwhile, `alGuardar` on success, the error in
// the form on failure. Shared by the sheet and the wide layout's editor pane.
void guardarDesdeForm(GrupoModificadorForm* form, const domain::GrupoPersonalizacion& grupo,
                      const GrupoModificadorSheet::Guardar& guardar,
                      std::function<void(const domain::GrupoPersonalizacion&)> alGuardar);

} // namespace korvel::ui
