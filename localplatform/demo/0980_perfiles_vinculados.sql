-- The demo's people who linked a phone sign-in before the stand-in remembered first ids: each is found by
-- the phone of the demo, so that the demo files name them again from the next start on. Idempotent.

insert into korvel_private.perfiles_vinculados (id_original, id_actual)
select d.id, p.id
  from (values ('demo-dueno', '+525500000001'), ('demo-admin', '+525500000002'), ('demo-cajero', '+525500000003'),
               ('demo-mesero', '+525500000004'), ('demo-cocinero', '+525500000005'),
               ('demo-repartidor', '+525500000006'), ('demo-lavador', '+525500000007'),
               ('demo-admin-sin-pin', '+525500000008'), ('demo-nuevo-dueno', '+525500000020'),
               ('demo-nuevo-cajero', '+525500000021'), ('demo-flota-ivan', '+525500000031'),
               ('demo-flota-elena', '+525500000032'), ('demo-flotilla-gerente', '+525500000040'),
               ('demo-flotilla-chofer-1', '+525500000041'), ('demo-flotilla-chofer-2', '+525500000042')) d (id, telefono)
  join lateral (select id from profiles
                 where korvel_private.telefono_e164(telefono) = d.telefono
                 order by created_at limit 1) p on true
 where not exists (select 1 from profiles where id = d.id)
on conflict (id_original) do nothing;
