-- The agenda and the owner's own delivery fleet. The agenda module is on; a scheduled order with a deposit and a
-- confirmed reservation fall two and three days ahead (each start moves them along with the calendar), so
-- nothing lands on today's board. The owner's profile administers a fleet of its
-- own (not the fleet manager's): two drivers, one still on the way with yesterday's errand.
update negocios
   set configuracion_modulos = configuracion_modulos || '{"servicios_agenda": true}'::jsonb
 where id = 'demo-negocio';

insert into ventas (id_venta, id_negocio, folio, tipo_entrega, estado_venta, estado_pedido, subtotal, total,
                    monto_pagado, nombre_cliente_mostrador, telefono_cliente, origen_venta, creado_en, agendado_para)
values ('demo-agenda-cita', 'demo-negocio', 'AG-201', 'agendar', 'pendiente_pago', 'recibido', 450, 450, 150,
        'Fernanda Castillo', '+52 (55) 1234-9876', 'pos',
        (((now() at time zone 'America/Mexico_City')::date - 2) + time '12:00') at time zone 'America/Mexico_City',
        (((now() at time zone 'America/Mexico_City')::date + 2) + time '17:30') at time zone 'America/Mexico_City')
on conflict (id_venta) do update set agendado_para = excluded.agendado_para, creado_en = excluded.creado_en;

insert into reservaciones (id, id_negocio, nombre_cliente, telefono_cliente, fecha_hora, numero_personas, estatus,
                           notas, monto_anticipo, anticipo_verificado, origen)
values ('demo-agenda-reservacion', 'demo-negocio', 'Cumpleaños de Rosa', '5544332211',
        (((now() at time zone 'America/Mexico_City')::date + 3) + time '20:00') at time zone 'America/Mexico_City', 6, 'confirmada',
        'Pastel al final, mesa junto a la ventana', 200, true, 'pos')
on conflict (id) do update set fecha_hora = excluded.fecha_hora;

insert into flotillas (id, id_administrador, nombre) values
  ('demo-flotilla-dueno', 'demo-dueno', 'Reparto La Esquina')
on conflict (id) do nothing;

insert into profiles (id, display_name, telefono, rol) values
  ('demo-flota-ivan', 'Iván Moto', '+525500000031', 'repartidor'),
  ('demo-flota-elena', 'Elena Bici', '+525500000032', 'repartidor')
on conflict (id) do update set telefono = excluded.telefono;

insert into repartidores (id, id_flotilla, estado_aprobacion, created_at) values
  ('demo-flota-ivan', 'demo-flotilla-dueno', 'aprobado', now() - interval '20 days'),
  ('demo-flota-elena', 'demo-flotilla-dueno', 'aprobado', now() - interval '10 days')
on conflict (id) do nothing;

-- Yesterday's errand, paid and still on the way: switching Iván off asks for the reason.
insert into ventas (id_venta, id_negocio, folio, tipo_entrega, estado_venta, estado_pedido, subtotal, costo_envio,
                    total, monto_pagado, origen_venta, id_repartidor, nombre_repartidor, id_flotilla, nombre_origen,
                    nombre_destino, items_mandado, instrucciones_mandado, pin_entrega, creado_en)
values ('demo-mandado-ayer', 'demo-negocio', 'MAND-480512', 'domicilio', 'pagada', 'en camino', 0, 45, 45, 45,
        'mandado', 'demo-flota-ivan', 'Iván Moto', 'demo-flotilla-dueno', 'Farmacia del Centro',
        'Av. Coyoacán 210', array['Recoger receta', 'Pagar en caja'], E'Recoger receta\nPagar en caja', '7314',
        (((now() at time zone 'America/Mexico_City')::date - 1) + time '13:00') at time zone 'America/Mexico_City')
on conflict (id_venta) do update set creado_en = excluded.creado_en, estado_pedido = excluded.estado_pedido;
