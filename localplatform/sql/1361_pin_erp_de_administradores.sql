-- The console is the administrators': its PIN is set up by an administrator of the business, for an administrator.
-- Its answer "PIN_DUPLICADO" tells whether a colleague uses the PIN tried, so every set-up is one more PIN try of
-- the device for the business, on the same limiter as the operator PIN logins: a search of colleagues' PINs meets
-- the same lock-out as guessing them at the keypad.

-- The operator PIN limiter's numbers, in one place (the server's PIN logins use these too): five tries within
-- three minutes block the device for the business for three minutes. A right login PIN does not wipe the tries.
create or replace function korvel_private.limite_pin_operador_abrir(p_clave text) returns integer
language sql security definer set search_path = public, korvel_private, pg_temp as $$
  select korvel_private.limite_abrir('pin_operador', p_clave, interval '180 seconds')
$$;
create or replace function korvel_private.limite_pin_operador_contar(p_clave text) returns integer
language sql security definer set search_path = public, korvel_private, pg_temp as $$
  select korvel_private.limite_contar('pin_operador', p_clave, 5, interval '180 seconds')
$$;
revoke all on function korvel_private.limite_pin_operador_abrir(text), korvel_private.limite_pin_operador_contar(text)
  from public, anon, authenticated;
grant execute on function korvel_private.limite_pin_operador_abrir(text),
  korvel_private.limite_pin_operador_contar(text) to service_role;

-- A refusal that keeps what the call wrote (a counted try): the call ends normally and the gateway answers with
-- this status and the error's usual body.
create or replace function korvel_private.respuesta_de_error(p_estado integer, p_codigo text, p_mensaje text,
                                                             p_detalle text default null) returns jsonb
language plpgsql as $$
begin
  perform set_config('response.status', p_estado::text, true);
  return jsonb_build_object('code', p_codigo, 'message', p_mensaje, 'details', p_detalle, 'hint', null);
end
$$;
revoke all on function korvel_private.respuesta_de_error(integer, text, text, text) from public;

-- Its answer changes from none to the refusal's body (none when the PIN is saved).
drop function if exists fn_actualizar_pin_erp(text, text, text);
create function fn_actualizar_pin_erp(p_id_negocio text, p_id_empleado text, p_pin_erp text)
returns jsonb
language plpgsql security definer set search_path = public, korvel_private, extensions, pg_temp as $$
declare
  v_pin text := btrim(coalesce(p_pin_erp, ''));
  v_claims jsonb := korvel_private.fn_lp_jwt_claims();
  -- The key of the PIN logins: the device (an operator's token names it) and the business.
  v_clave text := coalesce(nullif(v_claims ->> 'uid_dispositivo', ''), v_claims ->> 'sub', '') || '|'
                  || coalesce(p_id_negocio, '');
  v_fila empleados_negocio;
  v_espera integer;
begin
  if not korvel_private.administra_negocio(p_id_negocio) then
    raise exception 'Solo un administrador del negocio puede configurar el PIN de la Consola ERP.'
      using errcode = '42501';
  end if;
  if v_pin !~ '^[0-9]{6}$' then
    raise exception 'El PIN debe ser exactamente de 6 dígitos.' using errcode = '22023';
  end if;
  select * into v_fila from empleados_negocio where id = p_id_empleado and id_negocio = p_id_negocio for update;
  if not found then
    raise exception 'Empleado no encontrado en este negocio.' using errcode = 'P0002';
  end if;
  if v_fila.rol is null or v_fila.rol not in ('admin', 'super_admin') then
    raise exception 'Solo los administradores pueden acceder a la Consola ERP.' using errcode = '42501';
  end if;
  if korvel_private.rol_api() in ('anon', 'authenticated') then
    v_espera := korvel_private.limite_pin_operador_abrir(v_clave);
    if v_espera = 0 then
      v_espera := korvel_private.limite_pin_operador_contar(v_clave);
    end if;
    if v_espera > 0 then
      return korvel_private.respuesta_de_error(429, 'P0001', 'RATE_LIMIT_BLOQUEADO: demasiados intentos de PIN',
                                               'retryAfterSeconds=' || v_espera);
    end if;
  end if;
  if exists (select 1 from korvel_private.secretos_empleado s
             join empleados_negocio e on e.id = s.id and e.id_negocio = s.id_negocio
             where s.id_negocio = p_id_negocio and s.id <> p_id_empleado
               and coalesce(s.pin_erp, s.pin_acceso) is not null
               and coalesce(s.pin_erp, s.pin_acceso) = crypt(v_pin, coalesce(s.pin_erp, s.pin_acceso))) then
    return korvel_private.respuesta_de_error(400, 'P0001', 'PIN_DUPLICADO: otro empleado ya usa ese PIN');
  end if;
  update empleados_negocio set pin_erp = v_pin, acceso_erp = true
  where id = p_id_empleado and id_negocio = p_id_negocio;
  return null;
end
$$;
revoke all on function fn_actualizar_pin_erp(text, text, text) from public;
grant execute on function fn_actualizar_pin_erp(text, text, text) to authenticated, service_role;
