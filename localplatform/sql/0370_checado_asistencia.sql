-- Check-ins at the time clock. One row per employee and local day (Mexico City): the first check of the day
-- is the entry, any later one moves the exit to its time. A check within two minutes of the last recorded one
-- answers that check unchanged, so a retry or a second terminal never turns an entry into an exit. Working
-- hours only grade a check (late, early, overtime); they never refuse one.

-- Answers {ok, mensaje, empleado_id, empleado_nombre, tipo_checado, estado_entrada, estado_salida,
-- hora_entrada, hora_salida, minutos_retardo, minutos_extra}. The caller has checked the business.
create or replace function korvel_private.checar_asistencia(p_id_negocio text, p_id_empleado text, p_metodo text,
                                                            p_notas text) returns jsonb
language plpgsql security definer set search_path = public, korvel_private, pg_temp as $$
declare
  v_zona constant text := 'America/Mexico_City';
  v_ahora timestamptz := now();
  v_local timestamp := now() at time zone 'America/Mexico_City';
  v_fecha date := (now() at time zone 'America/Mexico_City')::date;
  v_min integer;
  v_empleado record;
  v_tolerancia integer;
  v_fila asistencias_empleados;
  v_tipo text;
  v_inicio integer;
  v_fin integer;
begin
  select e.id, coalesce(nullif(btrim(e.nombre_pos), ''), p.display_name, '') as nombre, e.hora_inicio, e.hora_fin,
         e.tolerancia_minutos
    into v_empleado
  from empleados_negocio e
  left join profiles p on p.id = e.id
  where e.id = p_id_empleado and e.id_negocio = p_id_negocio;
  if v_empleado.id is null then
    return jsonb_build_object('ok', false, 'mensaje', 'Empleado no encontrado en este negocio.');
  end if;

  v_min := extract(hour from v_local)::integer * 60 + extract(minute from v_local)::integer;
  v_inicio := extract(hour from v_empleado.hora_inicio)::integer * 60 + extract(minute from v_empleado.hora_inicio)::integer;
  v_fin := extract(hour from v_empleado.hora_fin)::integer * 60 + extract(minute from v_empleado.hora_fin)::integer;
  v_tolerancia := case when coalesce(v_empleado.tolerancia_minutos, 0) > 0 then v_empleado.tolerancia_minutos
                       else coalesce((select c.tolerancia_retardo_default from erp_configuracion c
                                      where c.id_negocio = p_id_negocio limit 1), 10) end;

  -- Two terminals checking one person at once meet on the same row: the insert settles which row it is, the
  -- lock orders the two checks.
  insert into asistencias_empleados (id_negocio, id_empleado, fecha, hora_entrada_programada, hora_salida_programada,
                                     estado_entrada, estado_salida)
  values (p_id_negocio, p_id_empleado, v_fecha, v_empleado.hora_inicio, v_empleado.hora_fin, 'falta', 'pendiente')
  on conflict (id_negocio, id_empleado, fecha) do nothing;
  select * into v_fila from asistencias_empleados
  where id_negocio = p_id_negocio and id_empleado = p_id_empleado and fecha = v_fecha
  for update;

  if v_fila.entrada_real is not null
     and v_ahora - coalesce(v_fila.salida_real, v_fila.entrada_real) < interval '2 minutes' then
    v_tipo := case when v_fila.salida_real is null then 'entrada' else 'salida' end;
  elsif v_fila.entrada_real is null then
    v_tipo := 'entrada';
    update asistencias_empleados
       set entrada_real = v_ahora,
           metodo_entrada = p_metodo,
           hora_entrada_programada = coalesce(hora_entrada_programada, v_empleado.hora_inicio),
           hora_salida_programada = coalesce(hora_salida_programada, v_empleado.hora_fin),
           estado_entrada = case when estado_entrada = 'justificado' then estado_entrada
                                 when v_inicio is not null and v_min > v_inicio + v_tolerancia then 'retardo'
                                 else 'puntual' end,
           minutos_retardo = case when v_inicio is not null and v_min > v_inicio + v_tolerancia
                                  then v_min - v_inicio else 0 end,
           estado_salida = 'pendiente',
           notas = coalesce(p_notas, notas),
           actualizado_en = v_ahora
     where id_asistencia = v_fila.id_asistencia
    returning * into v_fila;
  else
    v_tipo := 'salida';
    update asistencias_empleados
       set salida_real = v_ahora,
           metodo_salida = p_metodo,
           estado_salida = case when v_fin is null then 'a_tiempo'
                                when v_min < v_fin then 'salida_anticipada'
                                when v_min > v_fin + 15 then 'tiempo_extra'
                                else 'a_tiempo' end,
           minutos_salida_anticipada = case when v_fin is not null and v_min < v_fin then v_fin - v_min else 0 end,
           minutos_extra = case when v_fin is not null and v_min > v_fin + 15 then v_min - v_fin else 0 end,
           minutos_trabajados = greatest(0, floor(extract(epoch from v_ahora - entrada_real) / 60))::integer,
           notas = coalesce(p_notas, notas),
           actualizado_en = v_ahora
     where id_asistencia = v_fila.id_asistencia
    returning * into v_fila;
  end if;

  return jsonb_build_object(
    'ok', true,
    'mensaje', case when v_tipo = 'entrada' then 'Entrada registrada' else 'Salida registrada' end,
    'empleado_id', v_empleado.id,
    'empleado_nombre', v_empleado.nombre,
    'tipo_checado', v_tipo,
    'fecha', to_char(v_fila.fecha, 'YYYY-MM-DD'),
    'estado_entrada', v_fila.estado_entrada,
    'estado_salida', v_fila.estado_salida,
    'hora_entrada', to_char(v_fila.entrada_real at time zone v_zona, 'HH24:MI'),
    'hora_salida', to_char(v_fila.salida_real at time zone v_zona, 'HH24:MI'),
    'minutos_retardo', v_fila.minutos_retardo,
    'minutos_extra', v_fila.minutos_extra);
end
$$;
revoke execute on function korvel_private.checar_asistencia(text, text, text, text) from public, anon, authenticated;

create or replace function fn_registrar_checado_asistencia(p_id_negocio text, p_id_empleado text, p_metodo text,
                                                           p_notas text default null) returns jsonb
language plpgsql security definer set search_path = public, korvel_private, pg_temp as $$
begin
  if not korvel_private.puede_negocio(p_id_negocio) then
    raise exception 'Solo los dispositivos del negocio pueden registrar su asistencia' using errcode = '42501';
  end if;
  if coalesce(p_metodo, '') not in ('huella', 'pin', 'qr') then
    return jsonb_build_object('ok', false, 'mensaje', 'Método de checado no válido.');
  end if;
  return korvel_private.checar_asistencia(p_id_negocio, p_id_empleado, p_metodo, p_notas);
end
$$;
revoke all on function fn_registrar_checado_asistencia(text, text, text, text) from public;
grant execute on function fn_registrar_checado_asistencia(text, text, text, text) to authenticated, service_role;

-- A PIN is matched only against the stored hashes; five wrong PINs from one caller for one business within three
-- minutes refuse that caller for 180 seconds, and a refusal never says whose PIN came close. A QR value is
-- matched only against the employee's attendance token.
create or replace function fn_checar_asistencia_pin_o_qr(p_id_negocio text, p_valor text, p_metodo text,
                                                         p_notas text default null) returns jsonb
language plpgsql security definer set search_path = public, korvel_private, extensions, pg_temp as $$
declare
  v_clave text := coalesce(korvel_private.uid(), '') || '|' || coalesce(p_id_negocio, '');
  v_valor text := btrim(coalesce(p_valor, ''));
  v_id text;
begin
  if not korvel_private.puede_negocio(p_id_negocio) then
    raise exception 'Solo los dispositivos del negocio pueden registrar su asistencia' using errcode = '42501';
  end if;

  if p_metodo = 'pin' then
    if korvel_private.limite_abrir('pin_asistencia', v_clave, interval '3 minutes') > 0 then
      return jsonb_build_object('ok', false, 'mensaje', 'Demasiados intentos. Espera unos minutos.');
    end if;
    if v_valor ~ '^[0-9]{4,8}$' then
      select e.id into v_id
      from empleados_negocio e
      join secretos_empleado s on s.id = e.id and s.id_negocio = e.id_negocio
      where e.id_negocio = p_id_negocio and s.pin_acceso is not null and s.pin_acceso = crypt(v_valor, s.pin_acceso)
      limit 1;
    end if;
    if v_id is null then
      perform korvel_private.limite_contar('pin_asistencia', v_clave, 5, interval '180 seconds');
      return jsonb_build_object('ok', false, 'mensaje', 'PIN incorrecto.');
    end if;
    update limites_intentos set intentos = '{}' where tipo = 'pin_asistencia' and clave = v_clave;
  elsif p_metodo = 'qr' then
    select e.id into v_id
    from empleados_negocio e
    where e.id_negocio = p_id_negocio and v_valor <> '' and e.token_qr_asistencia = v_valor
    limit 1;
    if v_id is null then
      return jsonb_build_object('ok', false, 'mensaje', 'Código QR no reconocido.');
    end if;
  else
    return jsonb_build_object('ok', false, 'mensaje', 'Método de checado no válido.');
  end if;

  return korvel_private.checar_asistencia(p_id_negocio, v_id, p_metodo, p_notas);
end
$$;
revoke all on function fn_checar_asistencia_pin_o_qr(text, text, text, text) from public;
grant execute on function fn_checar_asistencia_pin_o_qr(text, text, text, text) to authenticated, service_role;
