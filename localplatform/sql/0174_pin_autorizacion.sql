-- Authorisation PINs: who owns a PIN typed at a terminal, whether that person may authorise (role, access,
-- shift hours in Mexico City), and a brake on guessing: five wrong PINs from one caller for one business within
-- three minutes refuse that caller for 180 seconds.

create table if not exists korvel_private.fallos_pin_autorizacion (
  llamante text not null,
  id_negocio text not null,
  fallado_en timestamptz not null default now()
);
create index if not exists fallos_pin_autorizacion_llamante
  on korvel_private.fallos_pin_autorizacion (llamante, id_negocio, fallado_en);

create table if not exists korvel_private.bloqueos_pin_autorizacion (
  llamante text not null,
  id_negocio text not null,
  bloqueado_hasta timestamptz not null,
  primary key (llamante, id_negocio)
);

-- Answers {ok, nombre, id_empleado, motivo}: ok with the owner's name and id; otherwise motivo is
-- 'pin_incorrecto', 'rol_no_permitido', 'acceso_desactivado', 'fuera_de_horario', 'pin_invalido' or 'bloqueado'.
create or replace function fn_verificar_pin_autorizacion(
  p_id_negocio text,
  p_pin text,
  p_roles_permitidos text[] default array['admin', 'super_admin', 'cajero']
) returns jsonb
language plpgsql security definer set search_path = public, korvel_private, extensions, pg_temp as $$
declare
  v_llamante text := coalesce(korvel_private.uid(), '');
  v_pin text := btrim(coalesce(p_pin, ''));
  v_empleado record;
  v_ahora_local time := (now() at time zone 'America/Mexico_City')::time;
  v_fallos integer;
begin
  if not korvel_private.puede_negocio(p_id_negocio) then
    raise exception 'Solo los dispositivos del negocio pueden verificar sus PIN' using errcode = '42501';
  end if;
  if exists (select 1 from bloqueos_pin_autorizacion b
             where b.llamante = v_llamante and b.id_negocio = p_id_negocio and b.bloqueado_hasta > now()) then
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
    delete from fallos_pin_autorizacion where fallado_en < now() - interval '3 minutes';
    insert into fallos_pin_autorizacion (llamante, id_negocio) values (v_llamante, p_id_negocio);
    select count(*) into v_fallos from fallos_pin_autorizacion
    where llamante = v_llamante and id_negocio = p_id_negocio and fallado_en >= now() - interval '3 minutes';
    if v_fallos >= 5 then
      insert into bloqueos_pin_autorizacion (llamante, id_negocio, bloqueado_hasta)
      values (v_llamante, p_id_negocio, now() + interval '180 seconds')
      on conflict (llamante, id_negocio) do update set bloqueado_hasta = excluded.bloqueado_hasta;
      delete from fallos_pin_autorizacion where llamante = v_llamante and id_negocio = p_id_negocio;
    end if;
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

  delete from fallos_pin_autorizacion where llamante = v_llamante and id_negocio = p_id_negocio;
  return jsonb_build_object('ok', true, 'nombre', v_empleado.nombre, 'id_empleado', v_empleado.id);
end
$$;

revoke all on function fn_verificar_pin_autorizacion(text, text, text[]) from public;
grant execute on function fn_verificar_pin_autorizacion(text, text, text[]) to authenticated, service_role;
