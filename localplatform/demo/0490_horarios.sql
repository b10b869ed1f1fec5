-- Opening hours for the demo business: open all day every day, so no road of the demo depends on the hour,
-- and one closing day two weeks ahead to show in "Cierres / Excepciones". Idempotent: a business that has
-- hours keeps them.

insert into horarios (id_negocio, dia_semana, hora_apertura, hora_cierre)
select 'demo-negocio', d, time '00:00', time '23:59:59'
  from generate_series(1, 7) d
 where not exists (select 1 from horarios where id_negocio = 'demo-negocio');

insert into excepciones_horario (id_negocio, fecha_inicio, fecha_fin, esta_cerrado)
select 'demo-negocio', current_date + 14, current_date + 14, true
 where not exists (select 1 from excepciones_horario where id_negocio = 'demo-negocio');
