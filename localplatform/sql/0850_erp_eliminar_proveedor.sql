-- Deleting a supplier from the directory. A supplier or its own ledger category that entries still name is
-- deactivated together with that category, so past entries keep both links; a supplier no entry names is deleted
-- with its categories. One transaction either way; only a caller of the supplier's business may do it.
create or replace function fn_erp_eliminar_proveedor(p_id_proveedor text)
returns text
language plpgsql security definer set search_path = public, korvel_private, extensions, pg_temp as $$
declare
  v_negocio text;
  v_usado boolean;
begin
  select id_negocio into v_negocio from proveedores where id_proveedor = p_id_proveedor for update;
  if not found then
    raise exception 'Proveedor no encontrado.' using errcode = 'P0002';
  end if;
  if not korvel_private.puede_negocio(v_negocio) then
    raise exception 'No tienes acceso a este proveedor.' using errcode = '42501';
  end if;
  select exists (
    select 1 from erp_transacciones t
    where t.id_negocio = v_negocio
      and (t.id_proveedor = p_id_proveedor
           or t.id_categoria_erp in (select c.id_categoria_erp from erp_categorias c where c.id_proveedor = p_id_proveedor)
           or t.id_subcategoria_erp in (select c.id_categoria_erp from erp_categorias c
                                        where c.id_proveedor = p_id_proveedor))
  ) into v_usado;
  if v_usado then
    update erp_categorias set activo = false where id_proveedor = p_id_proveedor;
    update proveedores set activo = false where id_proveedor = p_id_proveedor;
    return 'desactivado';
  end if;
  delete from erp_categorias where id_proveedor = p_id_proveedor;
  delete from proveedores where id_proveedor = p_id_proveedor;
  return 'eliminado';
end
$$;
revoke all on function fn_erp_eliminar_proveedor(text) from public;
grant execute on function fn_erp_eliminar_proveedor(text) to authenticated, service_role;
