-- A reservation made in the consumer app, waiting for the counter's confirmation under the bell: two days
-- ahead at 19:30 (Mexico City), four people, no table yet. Kept two days ahead at every start while nobody has
-- decided it; once confirmed or rejected it stays as it is.
insert into reservaciones (id, id_negocio, nombre_cliente, telefono_cliente, fecha_hora, numero_personas,
                           estatus, notas, origen)
values ('demo-reserva-app', 'demo-negocio', 'Marta Ruiz', '5587654321',
        ((current_date + 2) + time '19:30') at time zone 'America/Mexico_City', 4, 'pendiente',
        'Cumpleaños', 'b2c')
on conflict (id) do update
  set fecha_hora = excluded.fecha_hora
  where reservaciones.estatus = 'pendiente' and reservaciones.fecha_hora < now();
