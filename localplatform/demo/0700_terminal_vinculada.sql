-- One counter PC linked to the demo business by code, so "Terminales Vinculadas" has a row to rename, revoke and
-- restore. It has no station: the checkout's printer choice stays as it is. Idempotent.

insert into profiles (id, display_name, rol, id_negocio)
values ('term_demo_mostrador', 'PC Mostrador', 'terminal_base', 'demo-negocio')
on conflict (id) do nothing;

insert into terminales_negocio (id, id_negocio, nombre, tipo_terminal, firebase_uid_terminal, creado_en,
                                ultimo_uso_en)
values ('demo-terminal-mostrador', 'demo-negocio', 'PC Mostrador', 'pos', 'term_demo_mostrador',
        now() - interval '12 days', now() - interval '2 hours')
on conflict (id) do nothing;
