-- The ERP console's own PIN. An administrator of the business sets it for any of its staff and grants the
-- console to them; an employee who already has the console may change their own. The PIN trigger keeps only
-- its hash, so the row never holds it readable.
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
  update empleados_negocio set pin_erp = v_pin, acceso_erp = true
  where id = p_id_empleado and id_negocio = p_id_negocio;
end
$$;
revoke all on function fn_actualizar_pin_erp(text, text, text) from public;
grant execute on function fn_actualizar_pin_erp(text, text, text) to authenticated, service_role;
