-- The console's PIN is looked up across the business's staff (an ERP PIN, else the access PIN): a PIN another
-- employee already answers to would make both logins ambiguous, so it is refused as a duplicate before it is saved.
create or replace function fn_actualizar_pin_erp(p_id_negocio text, p_id_empleado text, p_pin_erp text)
returns void
language plpgsql security definer set search_path = public, korvel_private, extensions, pg_temp as $$
declare
  v_pin text := btrim(coalesce(p_pin_erp, ''));
  v_admin boolean := korvel_private.administra_negocio(p_id_negocio);
  v_fila empleados_negocio;
begin
  if v_pin !~ '^[0-9]{6}$' then
    raise exception 'El PIN debe ser exactamente de 6 dígitos.' using errcode = '22023';
  end if;
  select * into v_fila from empleados_negocio where id = p_id_empleado and id_negocio = p_id_negocio for update;
  if not found then
    raise exception 'Empleado no encontrado en este negocio.' using errcode = 'P0002';
  end if;
  if not v_admin and not (korvel_private.uid() = p_id_empleado and korvel_private.puede_negocio(p_id_negocio)
                          and v_fila.acceso_erp and v_fila.estado_acceso) then
    raise exception 'Solo un administrador del negocio puede configurar el PIN de la Consola ERP.'
      using errcode = '42501';
  end if;
  if exists (select 1 from korvel_private.secretos_empleado s
             join empleados_negocio e on e.id = s.id and e.id_negocio = s.id_negocio
             where s.id_negocio = p_id_negocio and s.id <> p_id_empleado
               and coalesce(s.pin_erp, s.pin_acceso) is not null
               and coalesce(s.pin_erp, s.pin_acceso) = crypt(v_pin, coalesce(s.pin_erp, s.pin_acceso))) then
    raise exception 'PIN_DUPLICADO: otro empleado ya usa ese PIN' using errcode = 'P0001';
  end if;
  update empleados_negocio set pin_erp = v_pin, acceso_erp = true
  where id = p_id_empleado and id_negocio = p_id_negocio;
end
$$;
revoke all on function fn_actualizar_pin_erp(text, text, text) from public;
grant execute on function fn_actualizar_pin_erp(text, text, text) to authenticated, service_role;
