-- Every guessing limit lives here, so a restart forgets none. A limit's row is taken under a lock for the
-- rest of the caller's transaction: tries made at once wait for each other and each one counts.

create table if not exists korvel_private.limites_intentos (
  tipo text not null,
  clave text not null,
  intentos timestamptz[] not null default '{}',
  bloqueado_hasta timestamptz,
  primary key (tipo, clave)
);
revoke all on korvel_private.limites_intentos from public;

-- Locks the key's row (made when new) and forgets tries older than the window; answers the seconds the key
-- stays blocked, 0 when it is free.
create or replace function korvel_private.limite_abrir(p_tipo text, p_clave text, p_ventana interval)
returns integer
language plpgsql security definer set search_path = public, korvel_private, pg_temp as $$
declare
  v_hasta timestamptz;
begin
  insert into limites_intentos (tipo, clave) values (p_tipo, p_clave) on conflict do nothing;
  update limites_intentos
     set intentos = array(select t from unnest(intentos) t where t > now() - p_ventana order by t)
   where tipo = p_tipo and clave = p_clave
  returning bloqueado_hasta into v_hasta;
  return greatest(0, ceil(extract(epoch from coalesce(v_hasta, now()) - now())))::integer;
end
$$;

-- Counts one try of a key opened with limite_abrir. When the tries in the window reach `p_maximo` the key
-- is blocked for `p_bloqueo` (its tries then start again) and the seconds of the block are answered;
-- else 0.
create or replace function korvel_private.limite_contar(p_tipo text, p_clave text, p_maximo integer,
                                                        p_bloqueo interval) returns integer
language plpgsql security definer set search_path = public, korvel_private, pg_temp as $$
declare
  v_intentos integer;
begin
  update limites_intentos set intentos = intentos || now()
   where tipo = p_tipo and clave = p_clave
  returning cardinality(intentos) into v_intentos;
  if coalesce(v_intentos, 0) >= p_maximo then
    update limites_intentos set intentos = '{}', bloqueado_hasta = now() + p_bloqueo
     where tipo = p_tipo and clave = p_clave;
    return ceil(extract(epoch from p_bloqueo))::integer;
  end if;
  return 0;
end
$$;

-- How many tries of the window the key has left (after limite_abrir).
create or replace function korvel_private.limite_quedan(p_tipo text, p_clave text, p_maximo integer)
returns integer
language sql stable security definer set search_path = public, korvel_private, pg_temp as $$
  select p_maximo - coalesce((select cardinality(intentos) from limites_intentos
                              where tipo = p_tipo and clave = p_clave), 0)
$$;

-- Sign-in code requests: per phone a few a minute and a few dozen a day, per source somewhat more (a shop's
-- devices share an address). Answers the seconds to wait, 0 when the code may be sent (and then counts it).
create or replace function korvel_private.fn_lp_permitir_codigo(p_telefono text, p_origen text) returns integer
language plpgsql security definer set search_path = public, korvel_private, pg_temp as $$
declare
  v_limite record;
  v_espera integer := 0;
begin
  for v_limite in
    select * from (values ('codigo_telefono_minuto', p_telefono, interval '1 minute', 3),
                          ('codigo_telefono_dia', p_telefono, interval '1 day', 20),
                          ('codigo_origen_minuto', p_origen, interval '1 minute', 20),
                          ('codigo_origen_dia', p_origen, interval '1 day', 200)) l (tipo, clave, ventana, maximo)
    order by tipo, clave
  loop
    v_espera := greatest(v_espera, korvel_private.limite_abrir(v_limite.tipo, v_limite.clave, v_limite.ventana));
    if korvel_private.limite_quedan(v_limite.tipo, v_limite.clave, v_limite.maximo) <= 0 then
      v_espera := greatest(v_espera, ceil(extract(epoch from v_limite.ventana))::integer);
    end if;
  end loop;
  if v_espera > 0 then
    return v_espera;
  end if;
  for v_limite in
    select * from (values ('codigo_telefono_minuto', p_telefono), ('codigo_telefono_dia', p_telefono),
                          ('codigo_origen_minuto', p_origen), ('codigo_origen_dia', p_origen)) l (tipo, clave)
  loop
    update limites_intentos set intentos = intentos || now() where tipo = v_limite.tipo and clave = v_limite.clave;
  end loop;
  return 0;
end
$$;

revoke execute on function korvel_private.limite_abrir(text, text, interval),
  korvel_private.limite_contar(text, text, integer, interval), korvel_private.limite_quedan(text, text, integer),
  korvel_private.fn_lp_permitir_codigo(text, text) from public, anon, authenticated;
grant execute on function korvel_private.limite_abrir(text, text, interval),
  korvel_private.limite_contar(text, text, integer, interval), korvel_private.limite_quedan(text, text, integer),
  korvel_private.fn_lp_permitir_codigo(text, text) to service_role;

-- The old tables of the authorisation PIN brake give way to the shared one.
drop table if exists korvel_private.fallos_pin_autorizacion;
drop table if exists korvel_private.bloqueos_pin_autorizacion;

-- Answers {ok, nombre, id_empleado, motivo}: ok with the owner's name and id; otherwise motivo is
-- 'pin_incorrecto', 'rol_no_permitido', 'acceso_desactivado', 'fuera_de_horario', 'pin_invalido' or 'bloqueado'.
-- Five wrong PINs from one caller for one business within three minutes refuse that caller for 180 seconds.
create or replace function fn_verificar_pin_autorizacion(
  p_id_negocio text,
  p_pin text,
  p_roles_permitidos text[] default array['admin', 'super_admin', 'cajero']
) returns jsonb
language plpgsql security definer set search_path = public, korvel_private, extensions, pg_temp as $$
declare
  v_clave text := coalesce(korvel_private.uid(), '') || '|' || coalesce(p_id_negocio, '');
  v_pin text := btrim(coalesce(p_pin, ''));
  v_empleado record;
  v_ahora_local time := (now() at time zone 'America/Mexico_City')::time;
begin
  if not korvel_private.puede_negocio(p_id_negocio) then
    raise exception 'Solo los dispositivos del negocio pueden verificar sus PIN' using errcode = '42501';
  end if;
  if korvel_private.limite_abrir('pin_autorizacion', v_clave, interval '3 minutes') > 0 then
    return jsonb_build_object('ok', false, 'motivo', 'bloqueado');
  end if;
  if v_pin !~ '^[0-9]{6}$' then
    return jsonb_build_object('ok', false, 'motivo', 'pin_invalido');
  end if;

  select e.id, coalesce(nullif(btrim(e.nombre_pos), ''), p.display_name, '') as nombre, e.rol, e.roles,
         e.estado_acceso, e.hora_inicio, e.hora_fin, e.restringir_fuera_horario
    into v_empleado
  from empleados_negocio e
  join secretos_empleado s on s.id = e.id and s.id_negocio = e.id_negocio
  left join profiles p on p.id = e.id
  where e.id_negocio = p_id_negocio and s.pin_acceso is not null and s.pin_acceso = crypt(v_pin, s.pin_acceso)
  limit 1;

  if v_empleado.id is null
     or not (v_empleado.rol = any (p_roles_permitidos) or coalesce(v_empleado.roles, '{}') && p_roles_permitidos) then
    -- A wrong PIN and a PIN of someone who may not authorise count alike, so neither can be told apart by guessing.
    perform korvel_private.limite_contar('pin_autorizacion', v_clave, 5, interval '180 seconds');
    return jsonb_build_object('ok', false,
                              'motivo', case when v_empleado.id is null then 'pin_incorrecto' else 'rol_no_permitido' end);
  end if;

  if not v_empleado.estado_acceso then
    return jsonb_build_object('ok', false, 'motivo', 'acceso_desactivado', 'id_empleado', v_empleado.id);
  end if;
  if v_empleado.restringir_fuera_horario and v_empleado.hora_inicio is not null and v_empleado.hora_fin is not null
     and not (case when v_empleado.hora_inicio <= v_empleado.hora_fin
                   then v_ahora_local between v_empleado.hora_inicio and v_empleado.hora_fin
                   else v_ahora_local >= v_empleado.hora_inicio or v_ahora_local <= v_empleado.hora_fin end) then
    return jsonb_build_object('ok', false, 'motivo', 'fuera_de_horario', 'id_empleado', v_empleado.id);
  end if;

  update limites_intentos set intentos = '{}' where tipo = 'pin_autorizacion' and clave = v_clave;
  return jsonb_build_object('ok', true, 'nombre', v_empleado.nombre, 'id_empleado', v_empleado.id);
end
$$;
