-- The demo delivery fleet "Flotilla Relámpago": its manager (own profile, phone 55 0000 0040, fleet PIN 246810),
-- two approved drivers holding cash to hand over and one counter operator (PIN 135790). Apart from the owner's
-- business and its own drivers. Idempotent: rows that exist keep their values (the PINs are hashed on insert).

insert into profiles (id, display_name, telefono, rol) values
  ('demo-flotilla-gerente', 'Héctor Flotilla', '+525500000040', 'fleet_manager'),
  ('demo-flotilla-chofer-1', 'Memo Rivas', '+525500000041', 'repartidor'),
  ('demo-flotilla-chofer-2', 'Sara Luna', '+525500000042', 'repartidor')
on conflict do nothing;

insert into flotillas (id, id_administrador, nombre, pin_acceso)
values ('demo-flotilla', 'demo-flotilla-gerente', 'Flotilla Relámpago', '246810')
on conflict do nothing;

insert into repartidores (id, id_flotilla, estado_aprobacion, deuda_plataforma) values
  ('demo-flotilla-chofer-1', 'demo-flotilla', 'aprobado', 450.00),
  ('demo-flotilla-chofer-2', 'demo-flotilla', 'aprobado', 1280.50)
on conflict do nothing;

insert into operadores_flotilla (id, id_flotilla, nombre, telefono, pin_acceso, token_qr, activo)
values ('demo-flotilla-operador', 'demo-flotilla', 'Karla Mostrador', '5500000043', '135790',
        'op_' || gen_random_uuid()::text, true)
on conflict do nothing;
