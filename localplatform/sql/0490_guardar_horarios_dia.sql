-- One weekday's opening periods replaced in one transaction, and only while they are still those the screen
-- read: a failed insert can no longer leave the day closed, and two terminals editing one day never lose an
-- edit unseen. Answers {"ok": true}, or {"ok": false, "conflicto": true} when the stored periods differ.

create or replace function fn_guardar_horarios_dia(p_id_negocio text, p_dia_semana integer, p_turnos jsonb,
                                                   p_turnos_leidos jsonb) returns jsonb
language plpgsql security invoker set search_path = public, pg_temp as $$
declare
  v_actuales jsonb;
  v_leidos jsonb;
begin
  if p_dia_semana is null or p_dia_semana not between 1 and 7 then
    raise exception 'Día de la semana no válido' using errcode = '22023';
  end if;
  if jsonb_typeof(coalesce(p_turnos, '[]'::jsonb)) <> 'array'
     or jsonb_typeof(coalesce(p_turnos_leidos, '[]'::jsonb)) <> 'array' then
    raise exception 'Los turnos deben ser una lista' using errcode = '22023';
  end if;
  -- One writer per business and weekday at a time.
  perform pg_advisory_xact_lock(hashtextextended(p_id_negocio || '|horarios|' || p_dia_semana, 0));

  select coalesce(jsonb_agg(t order by t), '[]'::jsonb) into v_actuales
  from (select jsonb_build_array(to_char(hora_apertura, 'HH24:MI:SS'), to_char(hora_cierre, 'HH24:MI:SS')) t
        from horarios where id_negocio = p_id_negocio and dia_semana = p_dia_semana) s;
  select coalesce(jsonb_agg(t order by t), '[]'::jsonb) into v_leidos
  from (select jsonb_build_array(to_char((e ->> 0)::time, 'HH24:MI:SS'), to_char((e ->> 1)::time, 'HH24:MI:SS')) t
        from jsonb_array_elements(coalesce(p_turnos_leidos, '[]'::jsonb)) e) s;
  if v_actuales <> v_leidos then
    return jsonb_build_object('ok', false, 'conflicto', true);
  end if;

  delete from horarios where id_negocio = p_id_negocio and dia_semana = p_dia_semana;
  insert into horarios (id_negocio, dia_semana, hora_apertura, hora_cierre)
  select p_id_negocio, p_dia_semana, (e ->> 0)::time, (e ->> 1)::time
  from jsonb_array_elements(coalesce(p_turnos, '[]'::jsonb)) with ordinality as x(e, n)
  order by n;
  return jsonb_build_object('ok', true);
end
$$;
revoke all on function fn_guardar_horarios_dia(text, integer, jsonb, jsonb) from public;
grant execute on function fn_guardar_horarios_dia(text, integer, jsonb, jsonb) to authenticated, service_role;
