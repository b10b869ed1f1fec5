-- A second reservation from the consumer app, paid in the app: the business's deposit of $150.00 and $162.75
-- charged to the customer with the app's fee. Under the bell its expanded card shows "Total pagado en App (con
-- comisión):" and confirming asks for the deposit with "Total pagado en App:". Three days ahead at 20:15
-- (Mexico City), two people; kept ahead at every start while nobody has decided it.
insert into reservaciones (id, id_negocio, nombre_cliente, telefono_cliente, fecha_hora, numero_personas,
                           estatus, notas, origen, monto_anticipo, total_anticipo_b2c)
values ('demo-reserva-app-anticipo', 'demo-negocio', 'Julián Ortega', '5512349876',
        ((current_date + 3) + time '20:15') at time zone 'America/Mexico_City', 2, 'pendiente',
        'Aniversario, mesa junto a la ventana', 'b2c', 150.00, 162.75)
on conflict (id) do update
  set fecha_hora = excluded.fecha_hora
  where reservaciones.estatus = 'pendiente' and reservaciones.fecha_hora < now();
