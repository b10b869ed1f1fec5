-- Deleting an account removes the person, not the business: the profile keeps its id (sales, attendance and
-- ledger rows point at it) but loses its personal data, and the person's staff links and PIN secrets go.
-- Called by the stand-in's "eliminarCuentaUsuario" for the caller's own uid only.

create or replace function korvel_private.eliminar_datos_cuenta(p_uid text)
returns void
language plpgsql
security definer
set search_path = public, korvel_private
as $$
begin
  if p_uid is null or p_uid = '' then
    raise exception 'cuenta sin identificador' using errcode = '22023';
  end if;
  delete from korvel_private.secretos_empleado where id = p_uid;
  delete from empleados_negocio where id = p_uid;
  update profiles
     set email = null, display_name = null, telefono = null, id_negocio = null, rol = 'cliente'
   where id = p_uid;
end;
$$;

revoke all on function korvel_private.eliminar_datos_cuenta(text) from public;
grant execute on function korvel_private.eliminar_datos_cuenta(text) to service_role;
