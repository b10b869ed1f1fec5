#pragma once

#include "app/domain/entities/catalogo/personalizacion.h"
#include "app/presentation/screens/catalogo/widgets/grupo_modificador_estado.h"

#include <QFuture>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace korvel::ui {

class CampoFormulario;
class FilaInterruptor;
class NumStepper;
class RuedaCarga;

// The wide modifier tab's pane that edits one group in place (or a new one): name, label, limits, the two
// switches and the option rows. It stores nothing: "Crear grupo" / "Guardar cambios" hand the built group to
// the caller's save. Option rows keep their own widgets, so removing one leaves the others' text and caret; a
// row added here keeps the id its first save gave it, so a later save updates that option.
class ModificadorDetalleEditor : public QWidget {
    Q_OBJECT
public:
    // Stores the group; the future fails with the write's error.
    using Guardar = std::function<QFuture<void>(const domain::GrupoPersonalizacion& grupo)>;

    ModificadorDetalleEditor(std::optional<domain::GrupoPersonalizacion> grupo, QString idNegocio, bool esNuevo,
                             Guardar onGuardar, std::function<void()> onEliminar = {}, QWidget* parent = nullptr);

    // The same group as stored again: only the title (and later builds) follow it; the rows stay as typed.
    void setGrupo(const domain::GrupoPersonalizacion& grupo);

    const GrupoModificadorEstado& estado() const { return _estado; }
    bool guardando() const { return _guardando; }
    QLabel* titulo() const { return _titulo; }
    QLabel* subtitulo() const { return _subtitulo; }
    QPushButton* botonGuardar() const { return _guardar; }
    QPushButton* botonEliminar() const { return _eliminar; }
    CampoFormulario* campoNombre() const { return _nombre; }
    CampoFormulario* campoEtiqueta() const { return _etiqueta; }
    NumStepper* minimo() const { return _minimo; }
    NumStepper* maximo() const { return _maximo; }
    FilaInterruptor* repeticion() const { return _repeticion; }
    FilaInterruptor* vincular() const { return _vincular; }
    QPushButton* botonAgregar() const { return _agregar; }
    QWidget* sinOpciones() const { return _vacio; }
    int filas() const { return static_cast<int>(_filas.size()); }
    QLineEdit* nombreOpcion(int i) const;
    QLineEdit* precioOpcion(int i) const;
    QPushButton* pildoraOpcion(int i) const;
    QToolButton* quitarOpcion(int i) const;

    // The checks, then the caller's save; a second call while one runs does nothing.
    void guardar();

signals:
    // After a stored write, with the group as stored.
    void guardado(const domain::GrupoPersonalizacion& grupo);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Fila {
        int clave;
        QWidget* widget;
        QPushButton* pildora;
        QLineEdit* nombre;
        QLineEdit* precio;
        QToolButton* quitar;
    };
    void mostrar();
    void acomodarCabeza();
    void agregarFila(const OpcionDraft& draft);
    int indiceDe(int clave) const;
    void pintarPildora(std::size_t i);
    void setGuardando(bool guardando);
    // What a save's answer changes in the editor, when it is still there to take it.
    void alGuardar(const domain::GrupoPersonalizacion& grupo, const std::vector<std::pair<int, QString>>& ids,
                   bool fallo);

    std::optional<domain::GrupoPersonalizacion> _grupo;
    QString _idNegocio;
    bool _esNuevo;
    Guardar _onGuardar;
    std::function<void()> _onEliminar;
    GrupoModificadorEstado _estado;
    bool _guardando = false;
    int _siguienteClave = 0;

    QBoxLayout* _cabeza;
    QHBoxLayout* _botonesCabeza;
    QLabel* _titulo;
    QLabel* _subtitulo;
    QPushButton* _eliminar = nullptr;
    QPushButton* _guardar;
    RuedaCarga* _rueda;
    CampoFormulario* _nombre;
    CampoFormulario* _etiqueta;
    NumStepper* _minimo;
    NumStepper* _maximo;
    FilaInterruptor* _repeticion;
    FilaInterruptor* _vincular;
    QPushButton* _agregar;
    QWidget* _vacio;
    QVBoxLayout* _listaFilas;
    std::vector<Fila> _filas;
};

} // namespace korvel::ui
